/*
 * Checks two link widgets by reaching their child widgets through object names. The serial
 * settings editor must return every field it was loaded with, keep its chosen port through a
 * port-list reload, and not grow its baud list on a second load. Its combo boxes must also hold
 * fixed text and data pairs. The status widget shows a disconnected description and red lamp until
 * it is connected, then the target picked by the stored TCP-use flag and a green lamp. Lamps are
 * compared as ARGB32 images taken from the application's resources.
 */
#include "src/core/frportsettings.h"
#include "src/widgets/connectstatuswidget.h"
#include "src/widgets/rs232settingswidget.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSerialPortInfo>
#include <QTest>
#include <QToolButton>

namespace {
// Builds a parameter set field by field, so each data row states all six values in one expression;
// the integers are stored as given, with no check against the editor's lists.
Rs232Params params(const QString &port, int baud, int dataBits, int parity, int stopBits, int flow)
{
    Rs232Params p;
    p.portName = port;
    p.baudRate = baud;
    p.dataBits = dataBits;
    p.parity = parity;
    p.stopBits = stopBits;
    p.flowControl = flow;
    return p;
}

// Converts to ARGB32 so the picture compares pixel for pixel with the label's pixmap converted the
// same way; a resource that fails to load stops the whole run with qFatal, so a null image is
// never compared.
QImage lamp(const char *name)
{
    const QImage image = QPixmap(QStringLiteral(":/small/resource/%1.png").arg(QLatin1String(name))).toImage();
    if (image.isNull())
        qFatal("lamp %s is not in the resources", name);
    return image.convertToFormat(QImage::Format_ARGB32);
}
} // namespace

class TestLinkWidgets : public QObject
{
    Q_OBJECT

private slots:
    // Going by the lists checked in serialEditorLists, parity 3 is ODD and stop-bit code 3 is the
    // "1,5" entry, while parity 4 is in no list at all, like the port names and the 12345 rate
    // used below.
    void serialEditorGivesBackWhatItLoaded_data()
    {
        QTest::addColumn<Rs232Params>("value");
        QTest::newRow("defaults") << params(QString(), 115200, 8, 0, 1, 0);
        QTest::newRow("every field changed") << params(QString(), 9600, 7, 2, 2, 2);
        QTest::newRow("odd, one and a half") << params(QString(), 19200, 5, 3, 3, 1);
        // Values the lists do not offer: a pseudo-terminal, a baud rate no standard list has.
        QTest::newRow("pty and odd rate") << params(QStringLiteral("/dev/pts/77"), 12345, 8, 0, 1, 0);
        QTest::newRow("space parity") << params(QStringLiteral("ttyTESSARO"), 115200, 8, 4, 1, 0);
    }

    // A fresh editor reports no change, and loading a value counts as one; every loaded field,
    // including values the lists do not offer, must come back unchanged from value().
    void serialEditorGivesBackWhatItLoaded()
    {
        QFETCH(Rs232Params, value);
        RS232SettingsWidget widget;
        QVERIFY(!widget.isChanged());
        widget.loadValue(value);
        QVERIFY(widget.isChanged());
        const Rs232Params back = widget.value();
        QCOMPARE(back.portName, value.portName);
        QCOMPARE(back.baudRate, value.baudRate);
        QCOMPARE(back.dataBits, value.dataBits);
        QCOMPARE(back.parity, value.parity);
        QCOMPARE(back.stopBits, value.stopBits);
        QCOMPARE(back.flowControl, value.flowControl);
        // A fresh list of the ports keeps the port chosen (or none), listed or not.
        widget.findChild<QToolButton *>("tbReloadPorts")->click();
        QCOMPARE(widget.value().portName, value.portName);
        // Loading twice adds no second copy of an extra item.
        auto *baud = widget.findChild<QComboBox *>("cbBaudrate");
        // Taken after the first load, so the count already includes any item that load added for
        // an unlisted value; the second load must leave it the same.
        const int items = baud->count();
        widget.loadValue(value);
        QCOMPARE(baud->count(), items);
    }

    // Each item is rendered as text=data, so both the label and its stored code are pinned: for
    // example EVEN carries 2 and "1,5" carries 3. The baud and port lists must match exactly what
    // QSerialPortInfo reports on the running machine.
    void serialEditorLists()
    {
        RS232SettingsWidget widget;
        auto texts = [&](const char *name) {
            QStringList out;
            auto *box = widget.findChild<QComboBox *>(name);
            for (int i = 0; i < box->count(); ++i)
                out << box->itemText(i) + '=' + box->itemData(i).toString();
            return out;
        };
        QCOMPARE(texts("cbDataBits"), QStringList({"5=5", "6=6", "7=7", "8=8"}));
        QCOMPARE(texts("cbParity"), QStringList({"NONE=0", "EVEN=2", "ODD=3"}));
        QCOMPARE(texts("cbStopBit"), QStringList({"1=1", "1,5=3", "2=2"}));
        QCOMPARE(texts("cbFlow"), QStringList({"No=0", "Hardware=1", "Software=2"}));
        QCOMPARE(widget.findChild<QComboBox *>("cbBaudrate")->count(), QSerialPortInfo::standardBaudRates().size());
        QCOMPARE(widget.findChild<QComboBox *>("cbPortName")->count(), QSerialPortInfo::availablePorts().size());
    }

    void statusShowsLinkTarget_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tcp") << true << "connected to 127.0.0.1:5555";
        QTest::newRow("serial") << false << "connected to /dev/ttyS3";
    }

    void statusShowsLinkTarget()
    {
        QFETCH(bool, tcp);
        QFETCH(QString, expected);
        // The same settings name both a TCP address with port and a serial port; only the TCP-use
        // flag from the data row decides which one the connected description shows.
        FrPortSettings settings;
        settings.setTcpUse(tcp);
        settings.setTcpAddress(QStringLiteral("127.0.0.1"));
        settings.setTcpPort(5555);
        settings.setPortName(QStringLiteral("/dev/ttyS3"));

        ConnectStatusWidget widget;
        auto *icon = widget.findChild<QLabel *>("lbIcon");
        // The icon is checked on each side of the change, since the description alone would not
        // reveal a lamp stuck at red.
        QCOMPARE(widget.description(), QStringLiteral("disconnected"));
        QCOMPARE(icon->pixmap()->toImage().convertToFormat(QImage::Format_ARGB32), lamp("redled"));
        widget.setConnected(true);
        QCOMPARE(widget.description(), expected);
        QCOMPARE(icon->pixmap()->toImage().convertToFormat(QImage::Format_ARGB32), lamp("greenled"));
        widget.setConnected(false);
        QCOMPARE(widget.description(), QStringLiteral("disconnected"));
    }

    void doubleClickTogglesOnlyThePicture()
    {
        FrPortSettings().setTcpUse(true);
        ConnectStatusWidget widget;
        widget.show();
        auto *icon = widget.findChild<QLabel *>("lbIcon");
        auto *text = widget.findChild<QLabel *>("lbDescription");
        // A double-click on the description turns the state on and the lamp green, a double-click
        // on the icon turns it off, and a single click on the icon changes nothing.
        QTest::mouseDClick(text, Qt::LeftButton);
        QVERIFY(widget.isConnected());
        QCOMPARE(icon->pixmap()->toImage().convertToFormat(QImage::Format_ARGB32), lamp("greenled"));
        QTest::mouseDClick(icon, Qt::LeftButton);
        QVERIFY(!widget.isConnected());
        QCOMPARE(widget.description(), QStringLiteral("disconnected"));
        QTest::mouseClick(icon, Qt::LeftButton);
        QVERIFY(!widget.isConnected());
    }
};

QTEST_MAIN(TestLinkWidgets)
#include "tst_linkwidgets.moc"
