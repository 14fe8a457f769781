#include "Single_instance.h"

#include "Editor_settings.h"
#include "source/File_paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarlo {

namespace {

constexpr const char* Raise_request = "raise\n";
constexpr const char* Open_request = "open ";
constexpr const char* Refused_request = "refused ";
constexpr qint64 Longest_request = 4096 + 8;
constexpr int Most_files = 64;

// The display the editor's windows go to: the Wayland display, else the X
// display without its screen number (":0.1" is the display ":0").
QString Display_name() {
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!wayland.isEmpty())
        return QStringLiteral("wayland:") + wayland;
    QString display = qEnvironmentVariable("DISPLAY");
    const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
    const qsizetype dot = display.lastIndexOf(QLatin1Char('.'));
    if (colon >= 0 && dot > colon)
        display.truncate(dot);
    return QStringLiteral("x11:") + display;
}

}  // namespace

QString Instance_key(const QString& name) {
    // One editor per user, display and settings folder: a start on another
    // display, or with other settings (another HOME), is an editor of its
    // own. The display and folder go in as a short digest, which keeps the
    // socket's path short.
    const QByteArray place = (Display_name() + QLatin1Char('\n') + From_std(User_config_folder())).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(place, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("%1-%2-%3").arg(name).arg(uint(::getuid())).arg(QString::fromLatin1(digest));
}

namespace {

// Whether `folder` is a folder only this user may reach: a folder itself
// (not a link to one) that the user owns, with no permission for anyone
// else.
bool Private_folder(const QByteArray& folder) {
    struct stat entry {};
    return ::lstat(folder.constData(), &entry) == 0 && S_ISDIR(entry.st_mode) && entry.st_uid == ::geteuid() &&
           (entry.st_mode & 077) == 0;
}

// What stands under a name: nothing, an entry of the type `type` (S_IFREG,
// S_IFSOCK) that the user owns, or anything else.
enum class Entry { Missing, Own, Other };
Entry Entry_at(const QString& path, mode_t type) {
    struct stat entry {};
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0)
        return Entry::Missing;
    return (entry.st_mode & S_IFMT) == type && entry.st_uid == ::geteuid() ? Entry::Own : Entry::Other;
}

// Whether the other end of a connected local socket is a process of the
// user's, as the system names it.
bool Peer_is_user(qintptr descriptor) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    return descriptor >= 0 && ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           size == sizeof peer && peer.uid == ::geteuid();
}

}  // namespace

QString Instance_folder(QString* why) {
    // The folder in the user's settings folder is the editor's own: made
    // private, and narrowed when it is the user's but open to others (what
    // another user left in it meanwhile is not the user's, and is set aside
    // where it is met).
    const QByteArray own = QFile::encodeName(From_std(User_config_folder() + "instance"));
    QDir().mkpath(QFileInfo(QFile::decodeName(own)).absolutePath());
    if (::mkdir(own.constData(), 0700) != 0 && errno != EEXIST && why != nullptr)
        *why = QString::fromLocal8Bit(std::strerror(errno));
    struct stat entry {};
    if (::lstat(own.constData(), &entry) == 0 && S_ISDIR(entry.st_mode) && entry.st_uid == ::geteuid() &&
        (entry.st_mode & 077) != 0)
        (void)::chmod(own.constData(), 0700);
    if (Private_folder(own))
        return QFile::decodeName(own);
    if (why != nullptr && why->isEmpty())
        *why = QStringLiteral("\"%1\" is not a folder of the user's own that no one else may enter")
                   .arg(QFile::decodeName(own));
    return {};
}

QString Socket_folder(QString* why) {
    // The runtime folder is the system's for the user; it is taken only as
    // it is, never changed.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && runtime.startsWith('/') && Private_folder(runtime))
        return QFile::decodeName(runtime);
    return Instance_folder(why);
}

Single_instance::Single_instance(QString name, QObject* parent) : QObject(parent), Name(std::move(name)) {}

Single_instance::~Single_instance() { Release_Single_Instance(); }

namespace {

// A path a request may name: absolute and one line of text.
bool Nameable_file(const QString& path) {
    return !path.isEmpty() && !path.contains('\n') && !path.contains('\r') && QDir::isAbsolutePath(path);
}

}  // namespace

QString Passable_file(const QString& path) {
    if (!Nameable_file(path))
        return {};
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return {};
    return QDir::cleanPath(file.absoluteFilePath());
}

QString Command_line_name_problem(const QByteArray& name) {
    if (QString::fromUtf8(name).toUtf8() == name)
        return {};
    return QStringLiteral("the name is not UTF-8 text, which the editor cannot open; rename the file");
}

namespace {

// What became of an attempt on the lock.
enum class Lock_outcome { Taken, Held, Failed };

// Takes the system's lock on the lock file `path` (made when missing,
// never through a link), without waiting: the descriptor in *fd when it
// is taken. A file that no live process locks is taken whatever it holds;
// one the user may not open (an unreadable lock is no editor's) is removed
// and made anew. The lock is kept only on the file that has the name: a
// file removed by the editor that held it just before is not taken.
Lock_outcome Take_lock(const QString& path, int* fd, int* error) {
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < 8; ++attempt) {
        int opened = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (opened < 0 && errno == EACCES && ::unlink(name.constData()) == 0)
            continue;
        if (opened < 0) {
            *error = errno;
            return Lock_outcome::Failed;
        }
        struct stat locked {};
        if (::fstat(opened, &locked) != 0 || !S_ISREG(locked.st_mode) || locked.st_uid != ::geteuid()) {
            ::close(opened);
            *error = EPERM;  // not a file of the user's
            return Lock_outcome::Failed;
        }
        if (::flock(opened, LOCK_EX | LOCK_NB) != 0) {
            *error = errno;
            ::close(opened);
            return *error == EWOULDBLOCK ? Lock_outcome::Held : Lock_outcome::Failed;
        }
        struct stat named {};
        if (::lstat(name.constData(), &named) == 0 && named.st_dev == locked.st_dev && named.st_ino == locked.st_ino) {
            *fd = opened;
            return Lock_outcome::Taken;
        }
        ::close(opened);  // the name went to another file meanwhile: try that one
    }
    *error = EAGAIN;
    return Lock_outcome::Failed;
}

// The lock's record: the process that holds it and the socket it listens
// on (none yet: an empty line), one a line.
bool Write_lock_record(int fd, const QString& server_name) {
    const QByteArray record = QByteArray::number(::getpid()) + '\n' + QFile::encodeName(server_name) + '\n';
    return ::ftruncate(fd, 0) == 0 &&
           ::pwrite(fd, record.constData(), std::size_t(record.size()), 0) == ssize_t(record.size());
}

// The socket the lock's holder names, or "" when it names none yet (it is
// starting) or names no socket path (a lock file of another kind).
QString Named_socket(const QString& lock_name) {
    QFile lock(lock_name);
    if (!lock.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = lock.read(4096).split('\n');
    if (lines.size() < 3)
        return {};
    const QString named = QFile::decodeName(lines[1]);
    return QDir::isAbsolutePath(named) ? named : QString();
}

}  // namespace

bool Single_instance::Check_Single_Instance(const QStringList& files) {
    QString why;
    const QString folder = Instance_folder(&why);
    const QString sockets = folder.isEmpty() ? QString() : Socket_folder(&why);
    if (sockets.isEmpty()) {
        Unguarded = QStringLiteral("no private folder for its lock and socket: %1").arg(why);
        return true;
    }
    const QString key = Instance_key(Name);
    const QString lock_name = folder + QStringLiteral("/") + key + QStringLiteral(".lock");
    const QString own_server = sockets + QStringLiteral("/") + key + QStringLiteral(".socket");
    // A lock file that is not the user's own is no editor's of this user's:
    // it goes (the folder is the user's).
    if (Entry_at(lock_name, S_IFREG) == Entry::Other && ::unlink(QFile::encodeName(lock_name).constData()) != 0) {
        Unguarded = QStringLiteral("\"%1\" is not the user's and cannot be removed: %2")
                        .arg(lock_name, QString::fromLocal8Bit(std::strerror(errno)));
        return true;
    }
    const auto unanswered = [&](const QString& server_name) {
        Unguarded = QStringLiteral("its lock \"%1\" is held, but no editor of the user's answers on \"%2\"")
                        .arg(lock_name, server_name);
        return true;
    };
    // While an editor holds the lock it is asked to come to the front; it
    // may be starting, not yet listening: it is waited for a while. A lock
    // given up meanwhile is taken.
    for (int round = 0;; ++round) {
        int error = 0;
        const Lock_outcome outcome = Take_lock(lock_name, &Lock_fd, &error);
        if (outcome == Lock_outcome::Taken)
            break;
        if (outcome == Lock_outcome::Failed) {
            Unguarded = QStringLiteral("its lock \"%1\" cannot be made: %2")
                            .arg(lock_name, QString::fromLocal8Bit(std::strerror(error)));
            return true;
        }
        // Only a socket of the user's own is tried: a request names the
        // user's files.
        const QString server_name = Named_socket(lock_name);
        const Entry entry = server_name.isEmpty() ? Entry::Missing : Entry_at(server_name, S_IFSOCK);
        if (entry == Entry::Other)
            return unanswered(server_name);
        if (entry == Entry::Own) {
            QLocalSocket socket;
            socket.connectToServer(server_name);
            if (socket.waitForConnected(Socket_wait_ms)) {
                if (!Peer_is_user(socket.socketDescriptor())) {
                    socket.abort();  // another user's process: it is told nothing
                    return unanswered(server_name);
                }
                Send_request(socket, files);
                return false;  // the running editor was asked to come to the front
            }
        }
        if (round + 1 >= Socket_wait_rounds)
            return unanswered(server_name.isEmpty() ? own_server : server_name);
        ++Waits;
        QThread::msleep(Socket_wait_ms);
    }
    Lock_name = lock_name;
    // What the lock held before (a crashed run's record) goes at once: a
    // later start waits until it names this editor's socket.
    (void)Write_lock_record(Lock_fd, QString());
    return Serve(own_server);
}

bool Single_instance::Serve(const QString& server_name) {
    QLocalServer::removeServer(server_name);
    Server = new QLocalServer(this);
    Server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!Server->listen(server_name)) {
        Unguarded = QStringLiteral("it cannot listen on \"%1\": %2").arg(server_name, Server->errorString());
        Release_Single_Instance();  // a later start does not wait for a socket that never comes
        return true;
    }
    connect(Server, &QLocalServer::newConnection, this, &Single_instance::Instance_request);
    if (!Write_lock_record(Lock_fd, server_name)) {
        Unguarded = QStringLiteral("its lock \"%1\" cannot name its socket: %2")
                        .arg(Lock_name, QString::fromLocal8Bit(std::strerror(errno)));
        Release_Single_Instance();
    }
    return true;
}

void Single_instance::Send_request(QLocalSocket& socket, const QStringList& files) {
    Handed_over = true;
    socket.write(Raise_request);
    int passed = 0;
    for (const QString& file : files) {
        if (++passed > Most_files) {
            Handed_over = false;  // more than a request may carry
            continue;
        }
        const QString path = Passable_file(file);
        if (!path.isEmpty()) {
            socket.write(Open_request + QFile::encodeName(path) + '\n');
            continue;
        }
        // The running editor tells the user, as a first start would; a name
        // that is not one line cannot be sent.
        Handed_over = false;
        if (Nameable_file(file))
            socket.write(Refused_request + QFile::encodeName(file) + '\n');
    }
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
}

void Single_instance::Release_Single_Instance() {
    if (Server != nullptr) {
        Server->close();
        delete Server;
        Server = nullptr;
    }
    if (Lock_fd >= 0) {
        // Removed while still locked: a later start that opened this file
        // meanwhile finds that it no longer has the name, and tries again.
        (void)::unlink(QFile::encodeName(Lock_name).constData());
        ::close(Lock_fd);
        Lock_fd = -1;
    }
}

void Single_instance::Instance_request() {
    while (QLocalSocket* socket = Server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A request comes only from a process of the user's.
        if (!Peer_is_user(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        // The request read so far on this connection. Nothing it asks for is
        // done inside this connection's handlers: a file's open may ask the
        // user a question, whose event loop would let the connection end
        // and be freed while it is still being read.
        struct Request {
            int lines = 0;  // the first must be "raise"
            QList<Handed_file> files;
            bool refused = false;  // something else came: nothing is done
            bool ended = false;
        };
        auto request = std::make_shared<Request>();
        auto read_request = [this, socket, request] {
            while (!request->refused && socket->canReadLine()) {
                const QByteArray line = socket->readLine(Longest_request);
                const bool first = request->lines++ == 0;
                if (first && line == Raise_request) {
                    QMetaObject::invokeMethod(this, [this] {
                        emit Raise_requested();
                        if (Main_window != nullptr)
                            Bring_To_Foreground(Main_window);
                    }, Qt::QueuedConnection);
                    continue;
                }
                const bool open = line.startsWith(Open_request);
                const QByteArray word = open ? QByteArray(Open_request) : QByteArray(Refused_request);
                const QString named = !first && request->lines <= Most_files + 1 && line.startsWith(word) &&
                                              line.endsWith('\n')
                                          ? QFile::decodeName(line.mid(word.size()).chopped(1))
                                          : QString();
                if (!Nameable_file(named)) {
                    request->refused = true;
                    socket->abort();  // anything else ends the connection
                    return;
                }
                // A file that went since the later start looked at it is
                // reported as one it could not pass on.
                const QString path = open ? Passable_file(named) : QString();
                request->files.append({path.isEmpty() ? QDir::cleanPath(named) : path, !path.isEmpty()});
            }
            if (socket->bytesAvailable() > Longest_request) {
                request->refused = true;
                socket->abort();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, read_request);
        // The request is whole when the later start has closed the
        // connection; its files are opened from the event loop afterwards.
        connect(socket, &QLocalSocket::disconnected, this, [this, request, read_request] {
            if (request->ended)
                return;
            read_request();
            request->ended = true;
            if (request->refused || request->files.isEmpty())
                return;
            QMetaObject::invokeMethod(this, [this, files = request->files] { Carry_out(files); },
                                      Qt::QueuedConnection);
        });
        read_request();
    }
}

void Single_instance::Carry_out(const QList<Handed_file>& files) {
    for (const Handed_file& file : files) {
        if (file.readable)
            emit Open_requested(file.path);
        else
            emit Open_refused(file.path);
    }
}

bool Bring_To_Foreground(QWidget* window) {
    if (window == nullptr)
        return false;
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
    const bool active = window->isActiveWindow();
    if (!active)
        qWarning("Error %u from SetForegroundWindow", 0u);
    return active;
}

}  // namespace quarlo
