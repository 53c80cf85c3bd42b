#include "clisession.h"

#include "clicommand.h"

#include "src/protocol/frcommandscontroller.h"
#include "src/protocol/frrefusal.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

namespace {

QString hexCode(quint8 code)
{
    return QStringLiteral("0x%1").arg(code, 2, 16, QLatin1Char('0'));
}

QString cellList(const QList<FrTableCell> &cells)
{
    QStringList names;
    for (const FrTableCell &cell : cells)
        names.append(cell.toString());
    return names.join(QStringLiteral(", "));
}

} // namespace

CliSession::CliSession(const CliOptions &options, QObject *parent)
    : QObject(parent)
    , m_options(options)
{
    m_timeout.setSingleShot(true);
    m_connectLimit.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, &CliSession::onTimeout);
    connect(&m_connectLimit, &QTimer::timeout, this, &CliSession::onConnectLimit);
}

CliSession::~CliSession()
{
    if (m_controller)
        m_controller->stop();
}

void CliSession::start(CliCommand *command)
{
    m_command = command;
    m_timeout.start(m_options.timeoutSec * 1000);
    m_connectLimit.start(qMin(Intervals::ms(CliIntervals::linkConnect), m_options.timeoutSec * 1000));

    m_controller = std::make_unique<FrCommandsController>();
    if (m_options.link == CliOptions::Link::Tcp)
        m_controller->setTcpEndpoint(m_options.host, quint16(m_options.port));
    m_runner = new FrOperationRunner(m_controller.get(), this);
    m_switcher = new FrModeSwitcher(m_controller.get(), this);
    connect(m_runner, &FrOperationRunner::succeeded, this, &CliSession::onOperationSucceeded);
    connect(m_runner, &FrOperationRunner::failed, this, &CliSession::onOperationFailed);
    connect(m_switcher, &FrModeSwitcher::modeReached, this, &CliSession::onModeReached);
    connect(m_switcher, &FrModeSwitcher::failed, this, &CliSession::onModeFailed);
    connect(m_controller.get(), &FrCommandsController::connectState, this, &CliSession::onConnectState);
    m_controller->start();
}

void CliSession::onConnectState(bool connected)
{
    if (m_finished)
        return;
    if (!connected) {
        if (m_linkUp)
            fail(CliExit::link,
                 QCoreApplication::translate("TessaroCli", "Связь с ККТ %1 потеряна").arg(m_options.linkText()));
        return;
    }
    if (m_linkUp)
        return;
    m_linkUp = true;
    m_connectLimit.stop();
    m_command->run(*this);
}

void CliSession::onConnectLimit()
{
    if (!m_linkUp && !m_finished)
        fail(CliExit::link,
             QCoreApplication::translate("TessaroCli", "Нет соединения с ККТ %1").arg(m_options.linkText()));
}

void CliSession::onTimeout()
{
    if (!m_finished)
        fail(CliExit::link, QCoreApplication::translate("TessaroCli", "ККТ %1 не ответила за %2 с")
                                .arg(m_options.linkText())
                                .arg(m_options.timeoutSec));
}

void CliSession::runSteps(int mode, const QList<FrCommandStep> &steps, AnswersHandler done)
{
    m_answersHandler = std::move(done);
    m_steps = steps;
    if (!m_runner->start(0, mode, steps))
        fail(CliExit::usage, m_runner->error());
}

void CliSession::onOperationSucceeded(int, QList<QByteArray> answers)
{
    if (m_finished)
        return;
    AnswersHandler handler = std::move(m_answersHandler);
    m_answersHandler = nullptr;
    if (handler)
        handler(answers);
}

void CliSession::onOperationFailed(int, int step, FrOperationRunner::Failure failure, quint8 code, QString text)
{
    if (m_finished)
        return;
    switch (failure) {
    case FrOperationRunner::Failure::ModeChange:
        if (code == FrAnswer::NoAnswer)
            noAnswer(QCoreApplication::translate("TessaroCli", "смена режима"));
        else
            refused(QCoreApplication::translate("TessaroCli", "смена режима"), code);
        return;
    case FrOperationRunner::Failure::PasswordError:
    case FrOperationRunner::Failure::Refused:
    case FrOperationRunner::Failure::BadAnswer:
        refused(step < 0 || step >= m_steps.size() ? QCoreApplication::translate("TessaroCli", "смена режима")
                                                   : m_steps.at(step).name,
                code);
        return;
    case FrOperationRunner::Failure::Stopped:
        break;
    }
    fail(CliExit::link, QCoreApplication::translate("TessaroCli", "Выполнение остановлено: %1").arg(text));
}

void CliSession::readCells(int mode, const QList<FrTableCell> &cells, const Interval &quietPeriod, CellsHandler done)
{
    m_cellsHandler = std::move(done);
    m_cells = cells;
    delete m_batch;
    m_batch = new FrCellBatch(m_controller.get(), quietPeriod, this);
    connect(m_batch, &FrCellBatch::finished, this, &CliSession::onCellsFinished);
    connect(m_batch, &FrCellBatch::stopped, this,
            [this] { fail(CliExit::link, QCoreApplication::translate("TessaroCli", "Чтение таблицы остановлено")); });
    if (mode == FrOperationRunner::keepMode)
        onModeReached(quint8(0));
    else
        m_switcher->start(quint8(mode));
}

void CliSession::onModeReached(quint8)
{
    if (m_finished || !m_batch || m_batch->isRunning())
        return;
    if (!m_batch->read(m_cells))
        fail(CliExit::usage, QCoreApplication::translate("TessaroCli", "Нет ячеек для чтения"));
}

void CliSession::onModeFailed(quint8, quint8 code, FrModeSwitcher::Failure failure)
{
    if (m_finished)
        return;
    switch (failure) {
    case FrModeSwitcher::Failure::NoAnswer:
    case FrModeSwitcher::Failure::LinkDown:
    case FrModeSwitcher::Failure::Stopped:
        noAnswer(QCoreApplication::translate("TessaroCli", "смена режима"));
        return;
    case FrModeSwitcher::Failure::Refused:
    case FrModeSwitcher::Failure::PasswordError:
    case FrModeSwitcher::Failure::BadAnswer:
        break;
    }
    refused(QCoreApplication::translate("TessaroCli", "смена режима"), code);
}

void CliSession::onCellsFinished(FrCellValues done, QList<FrTableCell> missing, FrCellRefusals refusals)
{
    if (m_finished)
        return;
    if (!refusals.isEmpty()) {
        const FrTableCell cell = refusals.firstKey();
        refused(QCoreApplication::translate("TessaroCli", "ячейка %1").arg(cell.toString()), refusals.first().code());
        return;
    }
    if (!missing.isEmpty()) {
        QJsonObject extra;
        QJsonArray names;
        for (const FrTableCell &cell : missing)
            names.append(cell.toString());
        extra.insert(QStringLiteral("missing"), names);
        fail(CliExit::link,
             QCoreApplication::translate("TessaroCli", "ККТ не ответила на чтение %1 ячеек: %2")
                 .arg(missing.size())
                 .arg(cellList(missing)),
             extra);
        return;
    }
    CellsHandler handler = std::move(m_cellsHandler);
    m_cellsHandler = nullptr;
    if (handler)
        handler(done);
}

void CliSession::noAnswer(const QString &what)
{
    fail(CliExit::link,
         QCoreApplication::translate("TessaroCli", "ККТ %1 не ответила (%2)").arg(m_options.linkText(), what));
}

void CliSession::succeed(QJsonObject json, const QString &text)
{
    json.insert(QStringLiteral("ok"), true);
    finish(CliExit::ok, json, text);
}

void CliSession::fail(int exitCode, const QString &message, QJsonObject extra)
{
    extra.insert(QStringLiteral("ok"), false);
    extra.insert(QStringLiteral("exit"), exitCode);
    extra.insert(QStringLiteral("error"), message);
    finish(exitCode, extra, QCoreApplication::translate("TessaroCli", "Ошибка: ") + message);
}

void CliSession::refused(const QString &what, quint8 code)
{
    const FrRefusal refusal(code);
    QJsonObject extra;
    extra.insert(QStringLiteral("code"), hexCode(code));
    extra.insert(QStringLiteral("registerText"), refusal.text());
    fail(CliExit::refused,
         QCoreApplication::translate("TessaroCli", "ККТ отказала (%1): %2").arg(what, refusal.describe()), extra);
}

void CliSession::finish(int exitCode, const QJsonObject &json, const QString &text)
{
    if (m_finished)
        return;
    m_finished = true;
    m_exitCode = exitCode;
    m_resultJson = json;
    m_resultText = text;
    m_timeout.stop();
    m_connectLimit.stop();
    if (m_runner)
        m_runner->disconnect(this);
    if (m_switcher)
        m_switcher->disconnect(this);
    if (m_batch)
        m_batch->disconnect(this);
    emit finished(exitCode);
}

void CliSession::printResult() const
{
    FILE *stream = m_options.json || m_exitCode == CliExit::ok ? stdout : stderr;
    const QByteArray text =
        m_options.json ? QJsonDocument(m_resultJson).toJson(QJsonDocument::Compact) : m_resultText.toUtf8();
    std::fputs(text.constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}
