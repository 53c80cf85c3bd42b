/*
 * Builds the wait message from its designer form and centres it once, at construction, over the
 * parent's rectangle or, without a parent, over the primary screen.
 */
#include "waitmessagewidget.h"
#include "ui_waitmessagewidget.h"

#include <QGuiApplication>
#include <QScreen>

WaitMessageWidget::WaitMessageWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::WaitMessageWidget)
{
    ui->setupUi(this);
    QRect area;
    if (parent)
        area = parent->rect();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->geometry();
    // With no parent and no screen the area stays invalid, and the widget keeps its default
    // position.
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
