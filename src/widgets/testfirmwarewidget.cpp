/*
 * startTest() checks that both paths are filled, then hands them to FrFirmwareTest. The
 * constructor wires the test's signals straight to the status label, the address line and
 * testFinished(). Picking a reference file also proposes a download path beside it. Picking a
 * folder sets the download path inside that folder.
 */
#include "testfirmwarewidget.h"
#include "ui_testfirmwarewidget.h"

#include "src/ui/userprompts.h"
#include "src/widgets/screenhost.h"

#include <QDir>
#include <QFileInfo>

TestFirmwareWidget::TestFirmwareWidget(QWidget *parent)
    : WaitCommandWidget(parent)
    , ui(new Ui::TestFirmwareWidget)
    , m_test(controller())
{
    ui->setupUi(this);
    // The test's runner asks for a connection the same way as the screen's other commands, through
    // ensureConnection().
    m_test.runner()->setLinkCheck([this] { return ensureConnection(); });
    connect(&m_test, &FrFirmwareTest::statusChanged, ui->lbStatus, &QLabel::setText);
    connect(&m_test, &FrFirmwareTest::addressesReceived, ui->leIpList, &QLineEdit::setText);
    connect(&m_test, &FrFirmwareTest::finished, this, &TestFirmwareWidget::testFinished);
}

TestFirmwareWidget::~TestFirmwareWidget()
{
    delete ui;
}

void TestFirmwareWidget::startTest()
{
    // A click while a test runs is ignored.
    if (m_test.isRunning())
        return;
    if (ui->leFileName->text().isEmpty()) {
        host()->prompts().warning(this, tr("Внимание"), tr("Выберите файл эталонной прошивки"));
        return;
    }
    if (ui->leSavePath->text().isEmpty()) {
        host()->prompts().warning(this, tr("Внимание"), tr("Укажите путь для сохранения прошивки с ККТ"));
        return;
    }
    ui->leIpList->clear();
    // start() may fail without error text, and then nothing is shown.
    if (!m_test.start(ui->leFileName->text(), ui->leSavePath->text()) && !m_test.error().isEmpty())
        host()->prompts().warning(this, tr("Внимание"), m_test.error());
}

void TestFirmwareWidget::testFinished(FrFirmwareTest::Outcome outcome, const QString &text)
{
    // Only an identical result is shown as information; every other outcome shows as a warning.
    if (outcome == FrFirmwareTest::Outcome::Identical)
        host()->prompts().information(this, tr("Результат проверки"), text);
    else
        host()->prompts().warning(this, tr("Внимание"), text);
}

void TestFirmwareWidget::on_pbSelectFile_clicked()
{
    const QString fileName = host()->prompts().openFileName(this, tr("Выберите файл прошивки"), QString(),
                                                            tr("Файлы прошивок (*.bin);;Все файлы (*)"));
    // A cancelled dialog, or a file that no longer exists, leaves both fields unchanged.
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return;
    ui->leFileName->setText(fileName);
    // Replaces any earlier save path with the reference file's folder plus downloadFileName().
    ui->leSavePath->setText(QFileInfo(fileName).absolutePath() + QDir::separator() +
                            FrFirmwareTest::downloadFileName());
}

void TestFirmwareWidget::on_pbSavePath_clicked()
{
    QString dir = host()->prompts().existingDirectory(this, tr("Выберите каталог для скачивания прошивки с устройства"),
                                                      QString());
    if (dir.isEmpty())
        return;
    // A separator is added only when the chosen folder lacks a trailing one, so the file name
    // never runs into the folder name.
    if (!dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QDir::separator()))
        dir += QDir::separator();
    ui->leSavePath->setText(dir + FrFirmwareTest::downloadFileName());
}

void TestFirmwareWidget::frCommandAnswerHandler(quint8, quint8, QByteArray) {}
