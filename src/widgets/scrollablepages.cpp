#include "scrollablepages.h"

#include <QFrame>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

void makeScrollable(QWidget *page)
{
    QLayout *content = page->layout();
    if (!content)
        return;
    auto *inner = new QWidget;
    inner->setObjectName(page->objectName() + QStringLiteral("Content"));
    // The layout moves with the widgets it manages.
    inner->setLayout(content);
    auto *area = new QScrollArea(page);
    area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // Tab goes from field to field; the area itself takes no focus and scrolls to the field that has it.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(inner);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
}

} // namespace

void makeTabPagesScrollable(QWidget *root)
{
    for (QTabWidget *tabs : root->findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget *page = tabs->widget(i);
            if (!page->findChild<QTabWidget *>())
                makeScrollable(page);
        }
    }
}
