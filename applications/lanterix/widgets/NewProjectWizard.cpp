#include "applications/lanterix/widgets/NewProjectWizard.h"

#include "applications/lanterix/project/LanterixProjectInitialiser.h"
#include "components/lx_engine/output/DeviceTypeCatalogue.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QSpinBox>

#include <algorithm>
#include <utility>

namespace {

constexpr int kFirstType = 1;
constexpr int kLastType = 5;

NewProjectWizard::AnswerHook &answerHook()
{
    static NewProjectWizard::AnswerHook hook;
    return hook;
}

} // namespace

NewProjectWizard::NewProjectWizard(TanselAppEngine *engine, QWidget *parent)
    : QDialog(parent)
    , m_engine(engine)
    , m_type(new QComboBox(this))
    , m_count(new QSpinBox(this))
{
    setWindowTitle(tr("New Project"));
    setObjectName(QStringLiteral("NewProjectWizard"));
    for (int type = kFirstType; type <= kLastType; ++type)
        m_type->addItem(deviceTypeName(type, 0, false), type);
    m_type->setObjectName(QStringLiteral("controllerTypeCombo"));
    m_count->setRange(1, kMaxControllers);
    m_count->setObjectName(QStringLiteral("controllerCountSpin"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QFormLayout(this);
    layout->addRow(tr("Controller type"), m_type);
    layout->addRow(tr("Number of controllers"), m_count);
    layout->addRow(buttons);
}

NewProjectWizard::~NewProjectWizard() = default;

bool NewProjectWizard::run(LanterixProjectInitialiser &initialiser)
{
    const AnswerHook &hook = answerHook();
    const bool accepted = hook ? hook(*this) : exec() == QDialog::Accepted;
    if (!accepted)
        return false;
    for (int n = 0; n < controllerCount(); ++n)
        initialiser.addController(quint8(deviceType()));
    return true;
}

NewProjectWizard::AnswerHook NewProjectWizard::setAnswerHook(AnswerHook hook)
{
    return std::exchange(answerHook(), std::move(hook));
}

void NewProjectWizard::setChoice(int deviceType, int count)
{
    m_type->setCurrentIndex(std::clamp(deviceType, kFirstType, kLastType) - kFirstType);
    m_count->setValue(std::clamp(count, 1, kMaxControllers));
}

int NewProjectWizard::deviceType() const
{
    return m_type->currentData().toInt();
}

int NewProjectWizard::controllerCount() const
{
    return m_count->value();
}
