#include "app/ui/EndOnSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <array>
#include <cerrno>
#include <csignal>

#include "frame/AppContext.h"

using namespace frame;

namespace app_ui {

namespace {

// The pipe between the handler and the event loop: [0] read, [1] written by the handler.
int pipeEnds[2] = {-1, -1};
constexpr std::array<int, 2> kSignals{SIGTERM, SIGHUP};

// Only async-signal-safe work: one byte into a non-blocking pipe, errno kept.
extern "C" void OnSignal(int number) {
    const int savedErrno = errno;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = savedErrno;
}

void SetHandler(int number, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, nullptr);
}

QString SignalName(int number) {
    return number == SIGHUP ? QStringLiteral("SIGHUP") : QStringLiteral("SIGTERM");
}

}  // namespace

EndOnSignals::EndOnSignals(QWidget* mainWindow) : mainWindow_(mainWindow) {
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        Ctx().log().WriteLog(QStringLiteral("ADVARSEL: avslutning ved signal er ikke på (pipe)"));
        return;
    }
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndOnSignals::Received);
    for (const int number : kSignals) SetHandler(number, OnSignal);
}

EndOnSignals::~EndOnSignals() {
    if (!notifier_) return;
    for (const int number : kSignals) SetHandler(number, SIG_DFL);
    delete notifier_;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void EndOnSignals::Received() {
    char byte = 0;
    int number = 0;
    while (::read(pipeEnds[0], &byte, 1) == 1) number = byte;
    if (number == 0) return;
    Ctx().log().WriteLog(QStringLiteral("Avslutter etter signal ") + SignalName(number));
    requested_ = true;
    End();
}

void EndOnSignals::End() {
    // Events handled outside any loop (a progress step): the loop that follows ends instead.
    if (QThread::currentThread()->loopLevel() == 0) {
        QTimer::singleShot(0, this, &EndOnSignals::End);
        return;
    }
    if (mainWindow_) mainWindow_->close();
    // A dialog or message box that is open has a loop of its own: every loop is left.
    QCoreApplication::quit();
}

}  // namespace app_ui
