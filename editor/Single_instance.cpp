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
    // The runtime folder is the system's for the user; it is taken only as
    // it is, never changed.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && runtime.startsWith('/') && Private_folder(runtime))
        return QFile::decodeName(runtime);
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

bool Single_instance::Check_Single_Instance(const QStringList& files) {
    QString why;
    const QString folder = Instance_folder(&why);
    if (folder.isEmpty()) {
        Unguarded = QStringLiteral("no private folder for its lock and socket: %1").arg(why);
        return true;
    }
    const QString base_name = folder + QStringLiteral("/") + Instance_key(Name);
    const QString lock_name = base_name + QStringLiteral(".lock");
    const QString server_name = base_name + QStringLiteral(".socket");
    // A lock file that is not the user's own is no editor's of this user's:
    // it goes (the folder is the user's).
    if (Entry_at(lock_name, S_IFREG) == Entry::Other && ::unlink(QFile::encodeName(lock_name).constData()) != 0) {
        Unguarded = QStringLiteral("\"%1\" is not the user's and cannot be removed: %2")
                        .arg(lock_name, QString::fromLocal8Bit(std::strerror(errno)));
        return true;
    }
    Lock = std::make_unique<QLockFile>(lock_name);
    Lock->setStaleLockTime(0);
    if (!Lock->tryLock(0)) {
        const bool held = Lock->error() == QLockFile::LockFailedError;
        Lock.reset();
        if (held && Hand_over(server_name, files))
            return false;  // the running editor was asked to come to the front
        Unguarded = held ? QStringLiteral("its lock \"%1\" is held, but no editor of the user's answers on \"%2\"")
                               .arg(lock_name, server_name)
                         : QStringLiteral("its lock \"%1\" cannot be made").arg(lock_name);
        return true;
    }
    QLocalServer::removeServer(server_name);
    Server = new QLocalServer(this);
    Server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!Server->listen(server_name)) {
        Unguarded = QStringLiteral("it cannot listen on \"%1\": %2").arg(server_name, Server->errorString());
        delete Server;
        Server = nullptr;
        return true;
    }
    connect(Server, &QLocalServer::newConnection, this, &Single_instance::Instance_request);
    return true;
}

bool Single_instance::Hand_over(const QString& server_name, const QStringList& files) {
    // Only a socket of the user's own is tried: a request names the user's
    // files.
    QLocalSocket socket;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const Entry entry = Entry_at(server_name, S_IFSOCK);
        if (entry == Entry::Other)
            return false;
        if (entry == Entry::Missing) {
            QThread::msleep(250);  // the running editor may be about to listen
            continue;
        }
        socket.connectToServer(server_name);
        if (socket.waitForConnected(250))
            break;
    }
    if (socket.state() != QLocalSocket::ConnectedState)
        return false;
    if (!Peer_is_user(socket.socketDescriptor())) {
        socket.abort();  // another user's process: it is told nothing
        return false;
    }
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
    return true;
}

void Single_instance::Release_Single_Instance() {
    if (Server != nullptr) {
        Server->close();
        delete Server;
        Server = nullptr;
    }
    if (Lock) {
        Lock->unlock();
        Lock.reset();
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
