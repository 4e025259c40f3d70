#pragma once
// For tests only (needs GoogleTest): answers messages, modal windows and file dialogs as
// the test scripts them. Anything unscripted fails the test with its text and is answered
// at once with the box's cancel button, so no test waits on a window.
//
//   rix::ui::TestResponder responder;                 // installed until it goes out of scope
//   responder.answer(Button::Yes, "Wilt u");          // next message: must contain "Wilt u"
//   responder.onModal("ZoekenDebiteurenForm", [](QDialog* d) { ...; return QDialog::Accepted; });
//   responder.chooseFile("/tmp/x.txt");
//   EXPECT_EQ(responder.texts(), QStringList{"..."});
#include "platform/ui/messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QQueue>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace rix::ui
{

class TestResponder : public Responder
{
public:
    using ModalScript = std::function<int(QDialog*)>;

    TestResponder() { previous_ = setResponder(this); }
    ~TestResponder() override
    {
        setResponder(previous_);
        for (const auto& a : answers_)
            ADD_FAILURE() << "Scripted answer never asked for (expected text \""
                          << a.expected.toStdString() << "\")";
        for (const auto& m : modals_)
            ADD_FAILURE() << "Scripted window never shown: " << m.name.toStdString();
        for (const auto& f : files_)
            ADD_FAILURE() << "Scripted file never asked for: " << f.toStdString();
    }
    TestResponder(const TestResponder&) = delete;
    TestResponder& operator=(const TestResponder&) = delete;

    // The next message gets this answer; when expected is given the message text must
    // contain it.
    TestResponder& answer(Button button, const QString& expected = {})
    {
        answers_.enqueue({button, expected});
        return *this;
    }
    // Every message without a scripted answer gets this one (instead of failing).
    TestResponder& answerAlways(Button button)
    {
        always_ = button;
        return *this;
    }
    // The next modal window whose objectName or class name is name runs script, which
    // returns the window's result. A window still open afterwards is closed with it.
    TestResponder& onModal(const QString& name, ModalScript script)
    {
        modals_.enqueue({name, std::move(script)});
        return *this;
    }
    // The next InputBox gets text typed over its default and "OK"; cancelled when nullopt.
    TestResponder& typeInput(std::optional<QString> text)
    {
        return onModal(QStringLiteral("InputBox"), [text](QDialog* d) {
            if (!text)
                return int(QDialog::Rejected);
            if (auto* edit = d->findChild<QLineEdit*>(QStringLiteral("Edit")))
                edit->setText(*text);
            return int(QDialog::Accepted);
        });
    }
    // The next file or folder dialog returns path (empty: cancelled).
    TestResponder& chooseFile(const QString& path)
    {
        files_.enqueue(path);
        return *this;
    }

    const QList<MessageRecord>& messages() const { return messages_; }
    QStringList texts() const
    {
        QStringList list;
        for (const auto& m : messages_)
            list << m.text;
        return list;
    }
    QString lastText() const { return messages_.isEmpty() ? QString() : messages_.last().text; }
    const QStringList& windowsShown() const { return shown_; }
    const QList<FileRequest>& fileRequests() const { return fileRequests_; }
    void clear()
    {
        messages_.clear();
        shown_.clear();
        fileRequests_.clear();
    }

    Button message(const MessageRecord& message) override
    {
        MessageRecord rec = message;
        if (!answers_.isEmpty()) {
            const Scripted a = answers_.dequeue();
            if (!a.expected.isEmpty() && !message.text.contains(a.expected))
                ADD_FAILURE() << "Message \"" << message.text.toStdString()
                              << "\" does not contain \"" << a.expected.toStdString() << "\"";
            rec.answer = a.button;
        } else if (always_) {
            rec.answer = *always_;
        } else {
            ADD_FAILURE() << "Unscripted message (" << messageCaption(message.type).toStdString()
                          << "): " << message.text.toStdString();
            const QStringList texts = buttonTexts(message.buttons);
            rec.answer = texts.contains(QStringLiteral("Annuleren")) ? Button::Cancel
                         : texts.contains(QStringLiteral("&Nee"))    ? Button::No
                         : texts.contains(QStringLiteral("OK"))      ? Button::OK
                                                                     : Button::Yes;
        }
        messages_ << rec;
        return rec.answer;
    }

    int modal(QDialog* dialog) override
    {
        const QString name = dialog->objectName();
        const QString cls = QString::fromLatin1(dialog->metaObject()->className());
        shown_ << (name.isEmpty() ? cls : name);
        QPointer<QDialog> guard(dialog);
        int result = QDialog::Rejected;
        if (!modals_.isEmpty() && (modals_.head().name == name || modals_.head().name == cls)) {
            ModalScript script = modals_.dequeue().script;
            result = script(dialog);
        } else {
            ADD_FAILURE() << "Unscripted modal window: " << shown_.last().toStdString() << " \""
                          << dialog->windowTitle().toStdString() << "\"";
        }
        if (guard && guard->isVisible())
            guard->done(result);
        return result;
    }

    QString file(const FileRequest& request) override
    {
        fileRequests_ << request;
        if (files_.isEmpty()) {
            ADD_FAILURE() << "Unscripted file dialog: " << request.caption.toStdString();
            return {};
        }
        return files_.dequeue();
    }

private:
    struct Scripted {
        Button button;
        QString expected;
    };
    struct Modal {
        QString name;
        ModalScript script;
    };
    Responder* previous_ = nullptr;
    QQueue<Scripted> answers_;
    std::optional<Button> always_;
    QQueue<Modal> modals_;
    QQueue<QString> files_;
    QList<MessageRecord> messages_;
    QStringList shown_;
    QList<FileRequest> fileRequests_;
};

// Deletes the windows that freed themselves on close (deleteLater) now.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace rix::ui
