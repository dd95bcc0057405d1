/*
 * Puts errors and yes/no questions before the user, in message boxes captioned with the
 * application title or through a replacement function set beforehand. Exceptions and failed runner
 * starts both pass through ShowException to the two-argument ShowErrorMessage, which decides how
 * they are shown. The replacements sit in function-local statics without a lock, so setting them
 * and showing messages belong on one thread.
 */
#include "Application.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <string>

#include "Exceptions.h"
#include "runner/TDosCommand.h"

namespace app {
namespace {

// Returned by reference so that the setter can assign through it; while the function is empty, the
// real box is shown.
ErrorPresenter& Presenter() {
  static ErrorPresenter presenter;
  return presenter;
}

DetailedErrorPresenter& DetailedPresenter() {
  static DetailedErrorPresenter presenter;
  return presenter;
}

QuestionPresenter& Questions() {
  static QuestionPresenter presenter;
  return presenter;
}

}  // namespace

QString ApplicationTitleFor(const QString& executablePath) {
  QString name = QFileInfo(executablePath).fileName();
  // Only the last extension goes: TOOL.X.EXE becomes TOOL.X and then Tool.x. A dot at position 0
  // starts no extension, so .tool stays whole.
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot > 0) name.truncate(dot);
  if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
  return name;
}

QString ApplicationTitle() { return ApplicationTitleFor(QCoreApplication::applicationFilePath()); }

void SetErrorPresenter(ErrorPresenter presenter) { Presenter() = std::move(presenter); }

void SetDetailedErrorPresenter(DetailedErrorPresenter presenter) { DetailedPresenter() = std::move(presenter); }

void ShowErrorMessage(const QString& message) { ShowErrorMessage(message, QString()); }

void ShowErrorMessage(const QString& message, const QString& details) {
  QString text = message;
  // A Chinese message may end in its own full stop, and gets that one where
  // it has none.
  if (!text.endsWith(QLatin1Char('.')) && !text.endsWith(QChar(0x3002))) {
    //: The full stop added to the end of an error message that has none
    text += QCoreApplication::translate("app::Application", ".");
  }
  const QString caption = ApplicationTitle();
  if (DetailedPresenter()) {
    DetailedPresenter()(caption, text, details);
    return;
  }
  if (Presenter()) {
    Presenter()(caption, text);
    return;
  }
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
  if (!details.isEmpty()) box.setDetailedText(details);
  box.exec();
}

void SetQuestionPresenter(QuestionPresenter presenter) { Questions() = std::move(presenter); }

bool AskYesNo(const QString& text) {
  const QString caption = ApplicationTitle();
  if (Questions()) return Questions()(caption, text);
  QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No);
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void ShowException(const std::exception& error) {
  // Errors of other types have no details; the empty string then keeps the details button off the
  // box.
  const auto* own = dynamic_cast<const Exception*>(&error);
  ShowErrorMessage(QString::fromUtf8(error.what()), own ? QString::fromUtf8(own->Details()) : QString());
}

void ShowStartFailures() {
  TDosCommand::SetOnStartFailure([](QObject*, const TStartFailure& failure) {
    // Encoded as UTF-8 because ShowException decodes both texts that way. The exception below is
    // not thrown, only built to carry them.
    const std::string message = failure.Message.toUtf8().toStdString();
    const std::string details = failure.Details.toUtf8().toStdString();
    switch (failure.Kind) {
      case runner::StartFailure::None:
        break;
      case runner::StartFailure::Process:
      case runner::StartFailure::Argument:
        ShowException(TCreateProcessError(message, details));
        break;
      case runner::StartFailure::Pipe:
      case runner::StartFailure::Unsupported:
        ShowException(TCreatePipeError(message, details));
        break;
    }
  });
}

void BindClick(QAbstractButton* button, QObject* context, std::function<void()> handler) {
  // With context as the receiver, the connection ends when context is destroyed, so the handler is
  // not called after that.
  QObject::connect(button, &QAbstractButton::clicked, context, [handler = std::move(handler)] { Guarded(handler); });
}

}  // namespace app
