/*
 * Shows a small fixed-size window with a bar that the caller advances step by step. The
 * constructor publishes the window in a global pointer and the destructor withdraws it; InitForm
 * or InitProgress must set the range before IncProgress counts.
 */
#include "dialogs/voortgang.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TVoortgangForm* VoortgangForm = nullptr;

TVoortgangForm::TVoortgangForm(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("VoortgangForm"));
    VoortgangForm = this;
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setDefaultCloseAction(rix::ui::CloseAction::Free);
    Label1 = new QLabel(QStringLiteral("RIX is nu bezig, even geduld a.u.b...."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addStretch();
    layout->addWidget(ProgressBar1);
    layout->setContentsMargins(12, 12, 0, 0);
    setFixedSize(360, 90);
    // Centres the window: an available area of 1920 by 1040 at the origin gives 959 - 179 = 780
    // and 519 - 44 = 475.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TVoortgangForm::InitForm(const QString& titel, int max)
{
    setWindowTitle(titel);
    InitProgress(max);
}

void TVoortgangForm::InitProgress(int max)
{
    ProgressBar1->setMinimum(0);
    ProgressBar1->setMaximum(max);
    // Without this a second count would go on from the old value.
    ProgressBar1->setValue(0);
}

void TVoortgangForm::IncProgress()
{
    // Qt ignores a value above the maximum, so surplus calls leave the bar full.
    ProgressBar1->setValue(ProgressBar1->value() + 1);
}

TVoortgangForm::~TVoortgangForm()
{
    // A newer window may have taken over the pointer; it then stays.
    if (VoortgangForm == this)
        VoortgangForm = nullptr;
}
