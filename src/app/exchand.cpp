/*
 * Turns an exception that escaped an event handler into a Dutch message box. HandleException
 * rethrows the pointer it is given, and the class that catches it picks the text, often through a
 * helper that maps a one-letter code to a sentence. After the box the sender gets the focus back.
 * An abort ends silently, a lock error goes to lockedRecord, which also cancels the edit, and an
 * unknown exception gets a general text with component names; these three return before the focus
 * step.
 */
#include "app/exchand.h"

#include "platform/db/errors.h"
#include "platform/sys/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/errors.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"

#include <QAbstractButton>
#include <QWidget>

using rix::app::UserFromLockMessage;
using rix::ui::Buttons;
using rix::ui::MessageDlg;
using rix::ui::MsgType;

TExceptionHandler* ExceptionHandler = nullptr;

namespace
{

const QString InvalidValue = QStringLiteral("Ongeldige waarde voor dit veld.");
const QString EscAnnuleer = QStringLiteral("\rESC = annuleer");
// Compared with startsWith, so it has to match the beginning of the engine's text exactly,
// including case.
const QString LockedText = QStringLiteral("Record locked by another user.");

void showError(const QString& text)
{
    MessageDlg(text, MsgType::Error, Buttons::OK);
}

// A date conversion error of a ten-character text: "'31-02-2004' is not a valid date" (or
// the same with the platform's Dutch suffix) becomes the quoted text + " is geen geldige datum".
QString conversionText(const QString& error)
{
    static const QString english = QStringLiteral(" is not a valid date");
    static const QString dutch = QStringLiteral(" is geen geldige datum");
    for (const QString& suffix : {english, dutch}) {
        // The 12 stands for ten date characters plus two quotes, at index 0 and 11. '31-02-2004'
        // passes and left(12) keeps it with its quotes; '1-2-2004' has only eight characters
        // between the quotes, fails the length test and ends as InvalidValue.
        if (error.size() == 12 + suffix.size() && error.startsWith(u'\'') && error[11] == u'\'' &&
            error.endsWith(suffix))
            return error.left(12) + dutch;
    }
    return InvalidValue;
}

// An unknown code gives an empty string, which HandleException takes as "show no box". The other
// code helpers follow the same convention.
QString purchaseText(const QString& code)
{
    if (code == u"C")
        return "Crediteur van bon komt niet overeen met crediteur van het inkoopboek !" +
               EscAnnuleer;
    if (code == u"N")
        return "Bonnummer bestaat niet!" + EscAnnuleer;
    if (code == u"P")
        return "Projectnr van bon komt niet overeen met projectnr de vorige bon!" + EscAnnuleer;
    if (code == u"R")
        return "Reknr op bon komt niet overeen met reknr van het inkoopboek!!" + EscAnnuleer;
    if (code == u"V")
        return "Bonnummer is al verwerkt!" + EscAnnuleer;
    return {};
}

QString salesText(const QString& code)
{
    if (code == u"C")
        return "Debiteur van bon komt niet overeen met debiteur van het verkoopboek !" +
               EscAnnuleer;
    if (code == u"R")
        return "Reknr op bon komt niet overeen met reknr van het verkoopboek!!" + EscAnnuleer;
    // These codes share the purchase wording, so a change in purchaseText also changes the sales
    // message.
    if (code == u"N" || code == u"P" || code == u"V")
        return purchaseText(code);
    return {};
}

QString secondText(const QString& code)
{
    if (code == u"G")
        return QStringLiteral("Deze grootboekrekening heeft geen kostenplaats!");
    if (code == u"N")
        return QStringLiteral("Kostenplaats bestaat niet!");
    return {};
}

QString afgeboektText(const QString& code)
{
    if (code == u"D")
        return QStringLiteral("Faktuur is al volledig afgeboekt voor deze debiteur!\r"
                              "Geef een ander faktuurnummer op!");
    if (code == u"C")
        return QStringLiteral("Faktuur is al volledig afgeboekt voor deze crediteur!\r"
                              "Geef een ander faktuurnummer op!");
    return {};
}

QString inboekenAlgemeenText(const QString& code)
{
    return code == u"K" ? QStringLiteral("Kostenplaats bestaat niet!") : QString();
}

void lockedRecord(QObject* sender, const QString& error)
{
    MessageDlg("Scherm is in gebruik door: " + UserFromLockMessage(error) + "." + "\r" +
                   "Probeer het later nog eens",
               MsgType::Information, Buttons::OK);
    try {
        QObject* current = sender;
        // Climbs the owners, passing non-widgets and embedded widgets, until it reaches a window.
        // A null sender or a chain without a window ends with null, and then only the message is
        // shown.
        while (current && !(current->isWidgetType() && static_cast<QWidget*>(current)->isWindow()))
            current = rix::ui::ownerOf(current);
        if (!current)
            return;
        // The button is found by object name at any depth below the window, so renaming it on a
        // screen switches this step off there. click() does nothing on a disabled button, which is
        // why the signal is emitted by hand in that case.
        auto* cancel = qobject_cast<QAbstractButton*>(
            current->findChild<QObject*>(QStringLiteral("AnnulerenBitBtn")));
        if (!cancel)
            return;
        // The screen's own cancel logic abandons the edit, even while the button is disabled.
        if (cancel->isEnabled())
            cancel->click();
        else
            emit cancel->clicked(false);
    } catch (...) {
        // The cancel step never turns into a second error.
    }
}

} // namespace

QString rix::app::UserFromLockMessage(const QString& message)
{
    // The search is case-sensitive, so "user." in the lock text itself does not match. "User: JAN"
    // has pos 0 and gives "JAN"; a text that stops right after "User:" gives an empty name.
    const qsizetype pos = message.indexOf(QLatin1String("User:"));
    if (pos < 0)
        return message.mid(5);
    return message.mid(pos + 6);
}

void TExceptionHandler::install()
{
    // The lambda keeps a bare pointer to this object, so the object must live as long as the
    // handler can be called.
    rix::ui::setExceptionHandler(
        [this](QObject* sender, std::exception_ptr error) { HandleException(sender, error); });
}

// E must hold an exception, since rethrowing a null pointer is undefined. The catch clauses are
// tried from top to bottom, so a derived class has to stand above its base or it will never be
// reached.
void TExceptionHandler::HandleException(QObject* Sender, std::exception_ptr E)
{
    QString ownText; // text of a known class and code; empty for an unknown code
    try {
        std::rethrow_exception(E);
    } catch (const rix::ui::EditMaskError&) {
        ownText = InvalidValue;
    } catch (const rix::sys::AmountError& e) {
        ownText = e.message(); // says why the amount reads two ways
    } catch (const rix::sys::ConversionError& e) {
        ownText = conversionText(e.message());
    } catch (const rix::db::ConversionError& e) {
        ownText = conversionText(e.message());
    } catch (const EMyError& e) {
        ownText = purchaseText(e.code());
    } catch (const EMyErrorVerkoop& e) {
        ownText = salesText(e.code());
    } catch (const EMyErrorSecond& e) {
        ownText = secondText(e.code());
    } catch (const EMyIsAfgeboekt& e) {
        ownText = afgeboektText(e.code());
    } catch (const EMyErrorInboekenAlgemeen& e) {
        ownText = inboekenAlgemeenText(e.code());
    } catch (const EMyMelding& e) {
        // Here the code is the complete message and needs no table.
        ownText = e.code();
    } catch (const rix::db::RowChangedError& e) {
        ownText = e.message(); // another workstation changed the row: nothing was written
    } catch (const rix::db::AbortError&) {
        return;
    } catch (...) {
        const QString text = rix::ui::exceptionText(E);
        // A lock error is recognised by its text, not by its class, so this test has to come
        // before the general message.
        if (text.startsWith(LockedText)) {
            lockedRecord(Sender, text);
            return;
        }
        showError("Een niet afgehandelde fout is opgetreden met de melding:\r\r" + text + "\r" +
                  "Module: " + rix::ui::componentName(rix::ui::ownerOf(Sender)) + "\r" +
                  "Caused by: " + rix::ui::componentName(Sender) + "\r\r" +
                  "Neem contact op met uw softwareleverancier als het probleem zich blijft "
                  "voordoen.");
        return;
    }
    // An empty text means a known class with an unknown code: no box appears, but the sender still
    // gets the focus below.
    if (!ownText.isEmpty())
        showError(ownText);
    try {
        if (Sender && Sender->isWidgetType())
            static_cast<QWidget*>(Sender)->setFocus();
    } catch (...) {
        // Giving the focus back is a courtesy; a failure is ignored.
    }
}
