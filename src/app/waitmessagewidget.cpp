/*
 * Framed wait message whose Cancel button is created in code and added under the designer's text.
 * The button and a window-wide Escape shortcut both emit cancelRequested. At construction the
 * widget is centred over its parent, or over the primary screen when it has none.
 */
#include "waitmessagewidget.h"
#include "ui_waitmessagewidget.h"

#include <QGuiApplication>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

WaitMessageWidget::WaitMessageWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::WaitMessageWidget)
{
    ui->setupUi(this);
    m_cancel = new QPushButton(tr("Отмена"), ui->groupBox);
    m_cancel->setObjectName(QStringLiteral("pbCancel"));
    ui->groupBox->layout()->addWidget(m_cancel);
    ui->groupBox->layout()->setAlignment(m_cancel, Qt::AlignHCenter);
    connect(m_cancel, &QPushButton::clicked, this, &WaitMessageWidget::cancelRequested);
    // Escape works wherever the focus is in the window while the message is shown.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &WaitMessageWidget::cancelRequested);
    // Parent coordinates when there is a parent, screen coordinates for a top-level widget. With
    // neither available, the area is invalid and the position is left alone.
    QRect area;
    if (parent)
        area = parent->rect();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->geometry();
    if (area.isValid())
        move(area.center() - rect().center());
}

WaitMessageWidget::~WaitMessageWidget()
{
    delete ui;
}

void WaitMessageWidget::setText(const QString &text)
{
    ui->label->setText(text);
}

QString WaitMessageWidget::text() const
{
    return ui->label->text();
}
