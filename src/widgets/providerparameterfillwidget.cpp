/*
 * Builds a form with one captioned line edit per payment parameter of a supplier, and collects
 * what the user types. ProviderParameterFillWidget owns the rows. setProvider replaces them,
 * setValues fills rows by parameter name, parameters() reads them back in row order, and
 * firstUnacceptable checks each row against its expression. Each ParameterLineEdit keeps its own
 * copy of its ProviderParameter and takes its mask, tooltip, translated caption and regular
 * expression from it.
 */
#include "providerparameterfillwidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// The captions of the catalogue shipped with the program (resources/resource/providers.json), so that the
// translations carry them; a caption of another catalogue is shown as it is written.
constexpr const char *captionContext = "ProviderParameter";
// The array is never read. QT_TRANSLATE_NOOP only marks the literals for the translation tools,
// under the same context that caption() passes to translate(), so a catalogue label equal to one
// of them is shown translated.
[[maybe_unused]] const char *const shippedCaptions[] = {
    QT_TRANSLATE_NOOP("ProviderParameter", "Номер телефона"),
    QT_TRANSLATE_NOOP("ProviderParameter", "Номер договора"),
    QT_TRANSLATE_NOOP("ProviderParameter", "Лицевой счет"),
    QT_TRANSLATE_NOOP("ProviderParameter", "Период оплаты (ММ.ГГГГ)"),
    QT_TRANSLATE_NOOP("ProviderParameter", "УИН начисления"),
    QT_TRANSLATE_NOOP("ProviderParameter", "ФИО плательщика"),
};
} // namespace

ParameterLineEdit::ParameterLineEdit(const ProviderParameter &parameter, QWidget *parent)
    : QWidget(parent)
    , m_parameter(parameter)
    , m_label(new QLabel(caption(), this))
    , m_edit(new QLineEdit(this))
{
    // Label and edit share the row one to two, and the zero margins stop each row from adding
    // padding of its own inside the scroll area.
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label, 1);
    layout->addWidget(m_edit, 2);
    // The edit carries the parameter's name as its object name, so the field can be looked up by
    // that name.
    m_edit->setObjectName(parameter.name);
    m_edit->setInputMask(parameter.mask);
    m_edit->setToolTip(parameter.checkLabel);
}

// With a mask, a field that is not fully acceptable gives an empty string, so a half-typed value
// is neither sent nor matched against the expression. Without a mask, the raw text comes back.
QString ParameterLineEdit::value() const
{
    // An input mask leaves its blanks in the text of an untouched field.
    return m_parameter.mask.isEmpty() || m_edit->hasAcceptableInput() ? m_edit->text() : QString();
}

void ParameterLineEdit::setValue(const QString &value)
{
    m_edit->setText(value);
}

QString ParameterLineEdit::caption() const
{
    // The label is looked up by its UTF-8 text. A label with no translation comes back unchanged.
    return QCoreApplication::translate(captionContext, m_parameter.label.toUtf8().constData());
}

bool ParameterLineEdit::isAcceptable() const
{
    if (m_parameter.regExp.isEmpty())
        return true;
    // The expression is compiled on every call. An invalid pattern makes the value unacceptable
    // rather than letting it pass. An incomplete masked field is matched as an empty string.
    const QRegularExpression re(m_parameter.regExp);
    return re.isValid() && re.match(value()).hasMatch();
}

ProviderParameterFillWidget::ProviderParameterFillWidget(QWidget *parent)
    : QGroupBox(tr("Платежные реквизиты поставщика"), parent)
{
    auto *outer = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget(scroll);
    m_rows = new QVBoxLayout(inner);
    // The stretch stays the last item. setProvider inserts each row just before it, so the rows
    // stack from the top.
    m_rows->addStretch();
    scroll->setWidget(inner);
    outer->addWidget(scroll);
}

void ProviderParameterFillWidget::setProvider(const Provider &provider)
{
    // Deleting the old rows also removes them from m_rows. The new edits have no parent until
    // insertWidget puts them under the inner widget.
    qDeleteAll(m_edits);
    m_edits.clear();
    for (const ProviderParameter &parameter : provider.parameters) {
        auto *edit = new ParameterLineEdit(parameter);
        // count() - 1 is the position of the stretch. For example, with two rows already in place
        // count() is 3, and the new row goes in at index 2.
        m_rows->insertWidget(m_rows->count() - 1, edit);
        m_edits << edit;
    }
}

QList<FrSupplierParameter> ProviderParameterFillWidget::parameters() const
{
    QList<FrSupplierParameter> out;
    for (const ParameterLineEdit *edit : m_edits)
        out.append({edit->parameter().name, edit->parameter().label, edit->value()});
    return out;
}

void ProviderParameterFillWidget::setValues(const QList<FrSupplierParameter> &values)
{
    // Every row is compared with every value, so when a name appears twice the last matching value
    // wins. Rows with no match keep their current text.
    for (ParameterLineEdit *edit : qAsConst(m_edits)) {
        for (const FrSupplierParameter &value : values) {
            if (value.name == edit->parameter().name)
                edit->setValue(value.value);
        }
    }
}

QString ProviderParameterFillWidget::firstUnacceptable() const
{
    // Rows are checked in display order, so the topmost failing row is named, and its caption is
    // in the program's language.
    for (const ParameterLineEdit *edit : m_edits) {
        if (!edit->isAcceptable())
            return edit->caption();
    }
    return QString();
}
