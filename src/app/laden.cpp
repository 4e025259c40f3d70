/*
 * Builds a frameless window that shows a picture with the version text at its lower right and
 * closes on a click. The constructor creates both labels, makes the form their event filter and
 * then runs FormCreate, which sizes everything to the picture. The filter turns a mouse release on
 * either label into Image1Click.
 */
#include "app/laden.h"

#include "platform/sys/jpeg.h"
#include "platform/sys/version.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

TLadenForm* LadenForm = nullptr;

TLadenForm::TLadenForm(QWidget* parent) : rix::ui::Form(parent)
{
    setObjectName(QStringLiteral("LadenForm"));
    LadenForm = this;
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    VersieLabel = new QLabel(this);
    VersieLabel->setObjectName(QStringLiteral("VersieLabel"));
    Image1->installEventFilter(this);
    VersieLabel->installEventFilter(this);
    FormCreate();
}

QString TLadenForm::VersieTekst()
{
    return QStringLiteral("RIX ") + rix::sys::versionMajorMinor() + u'\n' +
           QStringLiteral("Build ") + rix::sys::versionFull();
}

void TLadenForm::FormCreate()
{
    const QImage picture = rix::sys::loadJpeg(QStringLiteral(":/pictures/laden.jpg"));
    // A null image still gives a usable window: 480 by 300, with the version text alone.
    const QSize size = picture.isNull() ? QSize(480, 300) : picture.size();
    if (!picture.isNull())
        Image1->setPixmap(QPixmap::fromImage(picture));
    Image1->setGeometry(0, 0, size.width(), size.height());
    setFixedSize(size);

    VersieLabel->setText(VersieTekst());
    VersieLabel->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    VersieLabel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // At 480 by 300 the label starts at 260, 240 and ends 20 short of the right edge and 16 above
    // the bottom.
    VersieLabel->setGeometry(size.width() - 220, size.height() - 60, 200, 44);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

void TLadenForm::Image1Click()
{
    close();
}

bool TLadenForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == Image1 || watched == VersieLabel)) {
        Image1Click();
        return true;
    }
    return rix::ui::Form::eventFilter(watched, event);
}

TLadenForm::~TLadenForm()
{
    // A later form may have taken over the pointer, so a form clears it only while it still points
    // to itself.
    if (LadenForm == this)
        LadenForm = nullptr;
}
