// Single_instance: keeps one running editor per user, display and settings
// folder.
//
// The first instance holds a lock file and listens on a local socket, both
// named after the instance name, the user id, the display and the per-user
// settings folder (Instance_key). The lock lies in the settings folder
// itself (Instance_folder), so that every start with those settings meets
// it, whatever its environment says; the socket lies where that start may
// put it (Socket_folder: the runtime folder may hold it) and the lock names
// it. A start on another display, or with another settings folder, runs an
// editor of its own. A later start finds the lock taken and sends its
// request on the socket the lock names: "raise", then one line per file of
// its command line, "open <path>" for an absolute path of a readable regular
// file and "refused <path>" for any other; then it ends. The first instance
// restores its main window and brings it to the front at once; the files it
// opens, or names in a "Cannot Find or Open File" message, only once the
// whole request has been read and the connection is done with, so that a
// question an open asks never runs inside the socket's handler. Anything
// else on the socket ends the connection and nothing of that request is
// done.
//
// The lock is the system's lock on the lock file (flock), which a process
// holds until it ends, however it ends: a lock file that no live process
// holds (empty, unreadable, left by an editor that crashed, naming a
// process that is gone or another program) is taken at once, whatever it
// holds. What belongs to another user is never taken for an editor of this
// one's: a lock file or socket of that name that the user does not own is
// set aside, and a request goes only to a peer the system names as the user
// (SO_PEERCRED), as a request is taken only from one. When the lock is held
// and no editor of the user's answers, the start goes on as an editor of its
// own, without the guard, and says why (Unguarded_reason).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;
class QWidget;

namespace quarlo {

inline constexpr const char* Instance_name = "DAZIRIZIVORADIDODI";

class Single_instance : public QObject {
    Q_OBJECT
public:
    // `name` is the instance name (tests give their own).
    explicit Single_instance(QString name = QString::fromLatin1(Instance_name), QObject* parent = nullptr);
    ~Single_instance() override;

    // True when this process is to run as an editor: it is the first
    // instance and now holds the guard, or it runs without the guard (see
    // Unguarded_reason); false when another editor of the user's runs (it has
    // been asked to come to the front and to open `files`, absolute paths;
    // those it may not open are named to it as refused).
    bool Check_Single_Instance(const QStringList& files = {});
    // After a true Check_Single_Instance: why the editor runs without the
    // guard ("" when it holds it), a later start then running an editor of
    // its own too.
    const QString& Unguarded_reason() const { return Unguarded; }
    // After a false Check_Single_Instance: whether every file went to the
    // running editor to be opened (false when one was refused).
    bool Files_handed_over() const { return Handed_over; }
    // How many times Check_Single_Instance waited (Socket_wait_ms each) for
    // the editor that holds the lock to name or open its socket: 0 when the
    // lock was free or the running editor answered at once.
    int Socket_waits() const { return Waits; }
    // Gives the guard up.
    void Release_Single_Instance();

    // The window that a "raise" request brings to the front.
    void Set_main_window(QWidget* window) { Main_window = window; }

signals:
    // A later start asked this instance to come to the front.
    void Raise_requested();
    // A later start passed a file to open (an absolute path of a readable
    // regular file), sent after its whole request was read.
    void Open_requested(const QString& file_name);
    // A later start was given a file that it may not pass on (missing,
    // unreadable, not a regular file), or one that is no longer readable.
    void Open_refused(const QString& file_name);

private:
    void Instance_request();
    // One file of a request, to open or to report.
    struct Handed_file {
        QString path;
        bool readable = false;
    };
    void Carry_out(const QList<Handed_file>& files);
    // Sends the request on the connected socket.
    void Send_request(QLocalSocket& socket, const QStringList& files);
    // Listens on the socket and names it in the lock; false (the lock given
    // up) when it cannot.
    bool Serve(const QString& server_name);

    QString Name;
    QString Lock_name;
    int Lock_fd = -1;  // the lock file, locked, while this is the first instance
    QLocalServer* Server = nullptr;
    QWidget* Main_window = nullptr;
    bool Handed_over = true;
    int Waits = 0;
    QString Unguarded;
};

// How long a later start waits, each time, for the editor that holds the
// lock to name or open its socket (it may be starting), and how many times.
inline constexpr int Socket_wait_ms = 250;
inline constexpr int Socket_wait_rounds = 20;

// The name of the lock and the socket for an instance name: the name, the
// user id, and a digest of the display (WAYLAND_DISPLAY, else DISPLAY
// without its screen number) and the per-user settings folder.
QString Instance_key(const QString& name);

// The folder of the lock: the folder "instance" in the user's settings
// folder, made so that no one else may enter it (mode 0700), whatever
// XDG_RUNTIME_DIR says. "" when it cannot be had, with the reason in *why
// when given.
QString Instance_folder(QString* why = nullptr);

// The folder of the socket: the user's runtime folder (XDG_RUNTIME_DIR)
// when it is a folder the user owns and no one else may enter (it may name
// another user's, after su or sudo -u), else Instance_folder.
QString Socket_folder(QString* why = nullptr);

// The path a later start may pass on: absolute, of a readable regular file,
// one line of text; "" otherwise.
QString Passable_file(const QString& path);

// Why a file named on the command line by these bytes cannot be opened: ""
// when the name is UTF-8 text. File names reach the editor as text, and a
// name whose bytes are not UTF-8 cannot be named again to open or save the
// file.
QString Command_line_name_problem(const QByteArray& name);

// Restores a minimised window and asks the window system to make it the
// active window; false (with a warning "Error %u from SetForegroundWindow")
// when it did not become active.
bool Bring_To_Foreground(QWidget* window);

}  // namespace quarlo
