/*
 * Checks a group of requisites, then hands it to FrTaskBatch, which calls sendItem() with indexes
 * into the stored group and ends with batchFinished(), passing the indexes still open and the one
 * refused. batchFinished() turns those indexes back into tags for finished(). send() copies the
 * group, and every later callback indexes into that copy.
 */
#include "frrequisitesender.h"

#include "fiscaltags.h"
#include "frprotocol.h"
#include "src/core/logcategories.h"

#include <QStringList>

FrRequisiteSender::FrRequisiteSender(FrCommandsController *controller, const Interval &quietPeriod, QObject *parent)
    : FrTaskBatch(controller, quietPeriod, parent)
{
    // Registered so that finished() can carry these types through queued connections.
    qRegisterMetaType<FrRequisiteRefusals>("FrRequisiteRefusals");
    qRegisterMetaType<QList<quint16>>("QList<quint16>");
}

bool FrRequisiteSender::send(int group, const QList<FrRequisite> &requisites)
{
    // Cleared first so that error() never reports the reason from an earlier call.
    m_error.clear();
    if (isRunning()) {
        m_error = tr("Отправка реквизитов уже выполняется");
        return false;
    }
    if (requisites.isEmpty()) {
        m_error = tr("Нет реквизитов для отправки");
        return false;
    }
    // The whole group is checked before its first record goes out: the record's own limit, then what the
    // fiscal data format allows the tag (its length, and no empty value).
    for (const FrRequisite &requisite : requisites) {
        m_error = requisite.error();
        if (m_error.isEmpty())
            m_error = formatError(requisite);
        if (!m_error.isEmpty())
            return false;
    }
    // Stored only after every check has passed, so a refused call leaves the running group's tags
    // and indexes untouched.
    m_group = group;
    m_requisites = requisites;
    begin(m_requisites.size());
    return true;
}

QString FrRequisiteSender::formatError(const FrRequisite &requisite)
{
    const quint16 tag = requisite.tag();
    // A tag that FiscalTags does not know passes without a format check.
    if (!FiscalTags::find(tag))
        return QString();
    if (requisite.value().isEmpty())
        return FiscalTags::label(tag) + QStringLiteral(": ") + tr("не заполнено");
    if (requisite.value().size() > FiscalTags::maxLength(tag))
        return FiscalTags::label(tag) + QStringLiteral(": ") +
               tr("не более %1 байт (%2)").arg(FiscalTags::maxLength(tag)).arg(requisite.value().size());
    if (FiscalTags::find(tag)->type != FiscalTags::Type::Structure)
        return QString();
    // The parts of a structure, each against its own tag.
    const QByteArray value = requisite.value();
    int at = 0;
    // Walks the nested records, each a two-byte tag, a two-byte little-endian length, then the
    // value. With parts of 3 and 5 value bytes, at goes 0, 7, 16; the walk stops when fewer than
    // four bytes are left.
    while (at + 4 <= value.size()) {
        const int length = quint8(value.at(at + 2)) | quint8(value.at(at + 3)) << 8;
        const FrRequisite part = FrRequisite::parse(value.mid(at, 4 + length));
        // The recursive call checks each part against its own tag, so a structure inside a
        // structure is walked the same way.
        const QString error = formatError(FrRequisite(part.tag(), value.mid(at + 4, length)));
        if (!error.isEmpty())
            return error;
        at += 4 + length;
    }
    return QString();
}

CommandSendInfo FrRequisiteSender::sendItem(int item)
{
    // The command code goes with the TID, so the batch reads the answer's result code as that of a
    // requisite write.
    return CommandSendInfo{controller()->sendFrSetRekvCommand(m_requisites.at(item).record()),
                           FrProtocol::Command::writeRequisite};
}

void FrRequisiteSender::itemDone(int, const QByteArray &) {}

void FrRequisiteSender::batchFinished(const QList<int> &missing, const QMap<int, FrRefusal> &refused)
{
    QList<quint16> missingTags;
    QStringList names;
    // Items stay in m_open in group order, so the missing tags come out in the order they were
    // sent.
    for (int item : missing) {
        missingTags.append(m_requisites.at(item).tag());
        names << QString::number(m_requisites.at(item).tag());
    }
    FrRequisiteRefusals refusedTags;
    for (auto it = refused.begin(); it != refused.end(); ++it)
        refusedTags.insert(m_requisites.at(it.key()).tag(), it.value());
    if (!missingTags.isEmpty() || !refusedTags.isEmpty())
        qCWarning(lcProtocol).noquote() << "REKVS_NOT_SENT GROUP=" << m_group << "MISSING=" << names.join(", ")
                                        << "REFUSED=" << refusedTags.size();
    emit finished(m_group, missingTags, refusedTags);
}
