/*
 * Keeps a small fixed window painted while a long run works in the same thread: the constructor
 * publishes it in the global Progresform, Zet moves both bars, the destructor withdraws it.
 */
#include "invoicing/progres.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QVBoxLayout>

TProgresform* Progresform = nullptr;

TProgresform::TProgresform(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("Progresform"));
    Progresform = this;
    setWindowTitle(QStringLiteral("Update historie"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    Gauge = new QProgressBar(this);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setRange(0, 100);
    Gauge->setValue(0);
    Gauge->setFormat(QStringLiteral("%p%"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    ProgressBar->setRange(0, 1);
    ProgressBar->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Gauge);
    layout->addWidget(ProgressBar);
    setFixedSize(320, 90);
}

TProgresform::~TProgresform()
{
    if (Progresform == this)
        Progresform = nullptr;
}

void TProgresform::Zet(double percentage, int regels, int regelsKlaar)
{
    Gauge->setValue(qBound(0, int(percentage), 100));
    // 0 to 0 would make this Qt's busy indicator, so without lines the range is 0 to 1.
    ProgressBar->setRange(0, qMax(1, regels));
    ProgressBar->setValue(qBound(0, regelsKlaar, qMax(1, regels)));
    repaint();
    // Painting goes on, but clicks and keys wait, so the user cannot start anything in mid-run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
