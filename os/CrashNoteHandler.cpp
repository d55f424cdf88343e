#include "os/CrashNoteHandler.h"

#include "os/DebugOutput.h"
#include "os/SharedClientInfo.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr size_t kFolderCapacity = 4096;
constexpr size_t kTextCapacity = 256;
constexpr size_t kAlternateStackBytes = 128 * 1024;
constexpr int kBacktraceFrames = 64;

} // namespace

struct CrashNoteHandler::NoteState
{
    char folder[kFolderCapacity] = {}; // encoded path, NUL-terminated; empty: standard error
    char programName[kTextCapacity] = {};
    char versionText[kTextCapacity] = {};
};

namespace {

namespace Layout = SharedClientInfoLayout;

std::atomic<const CrashNoteHandler::NoteState *> s_active{nullptr};
// The thread writing a note; 0 while none is.
std::atomic<pid_t> s_handlingThread{0};

// Copies UTF-8 `text` into `target`, cut at a character boundary when it does
// not fit, always NUL-terminated.
void copyText(char (&target)[kTextCapacity], const QByteArray &text)
{
    size_t length = std::min(size_t(text.size()), kTextCapacity - 1);
    if (length < size_t(text.size())) {
        while (length > 0 && (uchar(text[qsizetype(length)]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(target, text.constData(), length);
    target[length] = '\0';
}

// ---- Everything below runs in the signal handler: async-signal-safe only. ----

void writeAll(int fd, const char *bytes, size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, bytes, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes += written;
        length -= size_t(written);
    }
}

// One line (or path) built in a fixed buffer; whatever does not fit is cut.
class LineBuffer
{
public:
    LineBuffer &text(const char *text) { return bounded(text, kCapacity); }

    // At most `maxLength` bytes, ending early at a zero byte.
    LineBuffer &bounded(const void *bytes, size_t maxLength)
    {
        const auto *chars = static_cast<const char *>(bytes);
        for (size_t i = 0; i < maxLength && chars[i] != '\0'; ++i)
            put(chars[i]);
        return *this;
    }

    LineBuffer &decimal(unsigned long long value)
    {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = char('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count > 0)
            put(digits[--count]);
        return *this;
    }

    LineBuffer &hex(unsigned long long value, int minDigits = 1)
    {
        static const char kDigits[] = "0123456789abcdef";
        char digits[16];
        int count = 0;
        do {
            digits[count++] = kDigits[value & 0xF];
            value >>= 4;
        } while (value != 0 || count < minDigits);
        while (count > 0)
            put(digits[--count]);
        return *this;
    }

    const char *terminated()
    {
        m_bytes[m_length] = '\0';
        return m_bytes;
    }

    void writeTo(int fd) const { writeAll(fd, m_bytes, m_length); }

private:
    static constexpr size_t kCapacity = kFolderCapacity + 256;

    void put(char c)
    {
        if (m_length < kCapacity)
            m_bytes[m_length++] = c;
    }

    char m_bytes[kCapacity + 1];
    size_t m_length = 0;
};

const char *signalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "unknown";
    }
}

bool allZero(const uchar *bytes, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i) {
        if (bytes[i] != 0)
            return false;
    }
    return true;
}

void writeTextFieldLine(int fd, const char *label, const uchar *block, Layout::Field field)
{
    if (block[field.offset] == 0)
        return;
    LineBuffer line;
    line.text(label).bounded(block + field.offset, size_t(field.size)).text("\n").writeTo(fd);
}

// What the program wrote about itself and its project, when it has.
void writeBlockLines(int fd, const uchar *block)
{
    if (block[Layout::kReady.offset] == Layout::kReadyValue) {
        writeTextFieldLine(fd, "Application: ", block, Layout::kApplicationName);
        writeTextFieldLine(fd, "Product: ", block, Layout::kProductName);
        const uchar *version = block + Layout::kVersion.offset;
        LineBuffer line;
        line.text("Application version: ").decimal(version[0]).text(".").decimal(version[1])
            .text(".").decimal(version[2]);
        if (version[3] != 0)
            line.text(" (tag byte 0x").hex(version[3], 2).text(")");
        line.text("\n").writeTo(fd);
        writeTextFieldLine(fd, "Build revision: ", block, Layout::kBuildRevision);
    }
    writeTextFieldLine(fd, "Project: ", block, Layout::kProjectPath);
    const uchar *uuid = block + Layout::kProjectUuid.offset;
    if (!allZero(uuid, Layout::kProjectUuid.size)) {
        LineBuffer line;
        line.text("Project UUID: ");
        for (int i = 0; i < 16; ++i) {
            if (i == 4 || i == 6 || i == 8 || i == 10)
                line.text("-");
            line.hex(uuid[i], 2);
        }
        line.text("\n").writeTo(fd);
    }
}

void writeNote(const CrashNoteHandler::NoteState &state, int signalNumber, const siginfo_t *info)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const pid_t processId = ::getpid();

    LineBuffer path;
    int fd = -1;
    if (state.folder[0] != '\0') {
        path.text(state.folder).text("/crash-").decimal((unsigned long long)now.tv_sec).text("-")
            .decimal((unsigned long long)processId).text(".txt");
        fd = ::open(path.terminated(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    }
    const int noteFd = fd >= 0 ? fd : STDERR_FILENO;

    LineBuffer heading;
    heading.text("Crash note\nSignal: ").decimal((unsigned long long)signalNumber).text(" (")
        .text(signalName(signalNumber)).text(")\n");
    if (info && info->si_code > 0 && signalNumber != SIGABRT)
        heading.text("Address: 0x").hex((unsigned long long)(uintptr_t)info->si_addr).text("\n");
    else if (info && info->si_code <= 0)
        heading.text("Sent by process: ").decimal((unsigned long long)info->si_pid).text("\n");
    heading.text("Program: ").text(state.programName).text("\n");
    if (state.versionText[0] != '\0')
        heading.text("Version: ").text(state.versionText).text("\n");
    heading.text("Process: ").decimal((unsigned long long)processId).text("\n");
    heading.text("Time: ").decimal((unsigned long long)now.tv_sec)
        .text(" (seconds since 1970-01-01 UTC)\n");
    heading.writeTo(noteFd);

    if (const uchar *block = Internal::sharedClientInfoForCrashNote())
        writeBlockLines(noteFd, block);

    writeAll(noteFd, "Backtrace:\n", 11);
    void *frames[kBacktraceFrames];
    const int frameCount = ::backtrace(frames, kBacktraceFrames);
    ::backtrace_symbols_fd(frames, frameCount, noteFd);

    if (fd >= 0) {
        ::close(fd);
        LineBuffer told;
        told.text("Fatal signal ").decimal((unsigned long long)signalNumber).text(" (")
            .text(signalName(signalNumber)).text("): crash note written to ").text(path.terminated())
            .text("\n").writeTo(STDERR_FILENO);
    }
}

// Restores the default action and raises the signal again: it stays blocked
// until the handler returns and then ends the process as if never handled.
void dieOfSignal(int signalNumber)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
    ::raise(signalNumber);
}

void onFatalSignal(int signalNumber, siginfo_t *info, void *)
{
    const pid_t thread = ::gettid();
    pid_t writer = 0;
    if (!s_handlingThread.compare_exchange_strong(writer, thread)) {
        if (writer != thread) {
            // Another thread is writing its note and will end the process:
            // give it up to ten seconds before dying without a note.
            for (int i = 0; i < 100; ++i) {
                timespec pause{0, 100'000'000};
                ::nanosleep(&pause, nullptr);
            }
        }
        // On the writing thread itself, the note writer crashed: no second try.
        dieOfSignal(signalNumber);
        return;
    }
    if (const CrashNoteHandler::NoteState *state = s_active.load())
        writeNote(*state, signalNumber, info);
    dieOfSignal(signalNumber);
}

// ---- End of signal-handler code. ----

} // namespace

CrashNoteHandler::CrashNoteHandler(const Settings &settings)
    : m_state(std::make_unique<NoteState>())
{
    if (!settings.folder.isEmpty()) {
        const QString folder = QDir::cleanPath(QDir(settings.folder).absolutePath());
        const QByteArray encoded = QFile::encodeName(folder);
        if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
            debugPrintf("Cannot make the crash folder %s: crash notes go to standard error\n",
                        encoded.constData());
        } else if (size_t(encoded.size()) >= kFolderCapacity - 64) {
            debugPrintf("Crash folder path too long: crash notes go to standard error\n");
        } else {
            std::memcpy(m_state->folder, encoded.constData(), size_t(encoded.size()));
        }
    }
    copyText(m_state->programName, settings.programName.isEmpty()
                                       ? QByteArray(program_invocation_short_name)
                                       : settings.programName.toUtf8());
    copyText(m_state->versionText, settings.versionText.toUtf8());

    // The first backtrace() loads the unwinder, which allocates: do it now,
    // not in the handler.
    void *frame[1];
    ::backtrace(frame, 1);

    const size_t stackBytes = std::max<size_t>(kAlternateStackBytes, size_t(SIGSTKSZ));
    m_alternateStack = std::make_unique<char[]>(stackBytes);
    stack_t alternateStack{};
    alternateStack.ss_sp = m_alternateStack.get();
    alternateStack.ss_size = stackBytes;
    m_alternateStackInstalled = ::sigaltstack(&alternateStack, &m_previousAlternateStack) == 0;
    if (!m_alternateStackInstalled) {
        debugPrintf("Cannot install the crash handler's signal stack, error %d\n", errno);
        m_alternateStack.reset();
    }

    m_previousState = s_active.exchange(m_state.get());

    struct sigaction action {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &action, &m_previousActions[i]);
}

CrashNoteHandler::~CrashNoteHandler()
{
    // Handlers are undone in the reverse order of their making.
    QB_SOFT_ASSERT(s_active.load() == m_state.get());
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &m_previousActions[i], nullptr);
    s_active.store(m_previousState);
    if (m_alternateStackInstalled)
        ::sigaltstack(&m_previousAlternateStack, nullptr);
}

bool CrashNoteHandler::writesFiles() const
{
    return m_state->folder[0] != '\0';
}
