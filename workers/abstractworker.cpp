/*
 * Runs a subclass's doStart() and doStop(), emitting started() or stopped() only when they report
 * success.
 */
#include "abstractworker.h"

AbstractWorker::AbstractWorker(QObject *parent)
    : QObject(parent)
{}

void AbstractWorker::start()
{
    if (doStart())
        emit started();
}

void AbstractWorker::stop()
{
    if (doStop())
        emit stopped();
}

void AbstractWorker::restart()
{
    if (doStop() && !doStart())
        emit stopped();
}
