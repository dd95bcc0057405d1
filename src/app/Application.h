#pragma once
// Application-level pieces that every window shares: the title and the
// default error handler.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <utility>

namespace app {

// The executable's file name without its extension, every character after the
// first in lower case. Caption of every message box.
QString ApplicationTitle();
QString ApplicationTitleFor(const QString& executablePath);

// Shows an error message box (error icon, OK, the application title as
// caption); a full stop is added when the text does not end in one.
void ShowErrorMessage(const QString& message);
// The same with details, shown behind the box's details button when not empty.
void ShowErrorMessage(const QString& message, const QString& details);
// The message of an exception as the default error handler shows it, with
// the details of the program's own errors (app::Exception).
void ShowException(const std::exception& error);

// Makes every command runner (TDosCommand) show a start that failed as the
// default error handler shows a TCreateProcessError or TCreatePipeError: in
// an error message box, with what exactly happened behind its details
// button. Called by main before the first window, and by the set-up of the
// tests that drive the runners and the windows. UI thread.
void ShowStartFailures();

// Tests replace the message box with this; pass nullptr to restore it.
using ErrorPresenter = std::function<void(const QString& caption, const QString& text)>;
void SetErrorPresenter(ErrorPresenter presenter);
// The same with the details; when set, it is used instead of the one above.
using DetailedErrorPresenter = std::function<void(const QString& caption, const QString& text, const QString& details)>;
void SetDetailedErrorPresenter(DetailedErrorPresenter presenter);

// Asks a question with the buttons Yes and No, No being the default (warning
// icon, the application title as caption); true when the answer is Yes.
// Escape and closing the box answer No.
bool AskYesNo(const QString& text);
// Tests answer the questions with this; pass nullptr to restore the box.
using QuestionPresenter = std::function<bool(const QString& caption, const QString& text)>;
void SetQuestionPresenter(QuestionPresenter presenter);

// Runs a handler of a control's event; an exception escaping it goes to the
// default error handler, and the event loop goes on.
template <class F>
void Guarded(F&& handler) {
  try {
    std::forward<F>(handler)();
  } catch (const std::exception& e) {
    ShowException(e);
  } catch (...) {
    ShowErrorMessage(QCoreApplication::translate("app::Application", "Unknown error"));
  }
}

// Binds a button's click to a handler through the default error handler.
void BindClick(QAbstractButton* button, QObject* context, std::function<void()> handler);

}  // namespace app
