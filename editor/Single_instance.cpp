#include "Single_instance.h"

#include "Editor_settings.h"
#include "source/File_paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

#include <memory>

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

QString Lock_folder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

}  // namespace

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
    // Both live in the user's runtime folder (or the temporary folder, named
    // with the user id), so that nobody else can reach them.
    const QString base_name = Lock_folder() + QStringLiteral("/") + Instance_key(Name);
    const QString server_name = base_name + QStringLiteral(".socket");
    Lock = std::make_unique<QLockFile>(base_name + QStringLiteral(".lock"));
    Lock->setStaleLockTime(0);
    if (!Lock->tryLock(0)) {
        if (Lock->error() == QLockFile::LockFailedError) {
            // Another instance runs: ask it to come to the front.
            Lock.reset();
            QLocalSocket socket;
            for (int attempt = 0; attempt < 20; ++attempt) {
                socket.connectToServer(server_name);
                if (socket.waitForConnected(250))
                    break;
            }
            Handed_over = socket.state() == QLocalSocket::ConnectedState;
            if (Handed_over) {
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
                    // The running editor tells the user, as a first start
                    // would; a name that is not one line cannot be sent.
                    Handed_over = false;
                    if (Nameable_file(file))
                        socket.write(Refused_request + QFile::encodeName(file) + '\n');
                }
                socket.waitForBytesWritten(1000);
                socket.disconnectFromServer();
            }
            return false;
        }
        Lock.reset();  // no lock could be made: run without the guard
        return true;
    }
    QLocalServer::removeServer(server_name);
    Server = new QLocalServer(this);
    Server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!Server->listen(server_name)) {
        delete Server;
        Server = nullptr;
        return true;  // runs without the guard
    }
    connect(Server, &QLocalServer::newConnection, this, &Single_instance::Instance_request);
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
