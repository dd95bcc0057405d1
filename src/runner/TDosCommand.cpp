// Placeholder so the windows link while the runner is being written; replaced
// by the real runner.
#include "TDosCommand.h"

#include <QEvent>

struct TDosCommand::Shared {};

TDosCommand::TDosCommand(QObject* owner) : QObject(owner) {}
TDosCommand::~TDosCommand() = default;
void TDosCommand::Execute() {}
void TDosCommand::Stop() {}
bool TDosCommand::IsRunning() const { return false; }
void TDosCommand::customEvent(QEvent*) {}
