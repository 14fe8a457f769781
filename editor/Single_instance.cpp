#include "Single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

#include <unistd.h>

namespace quarlo {

namespace {

constexpr const char* Raise_request = "raise\n";

QString Per_user_name(const QString& name) {
    return QStringLiteral("%1-%2").arg(name).arg(uint(::getuid()));
}

QString Lock_folder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

}  // namespace

Single_instance::Single_instance(QString name, QObject* parent) : QObject(parent), Name(std::move(name)) {}

Single_instance::~Single_instance() { Release_Single_Instance(); }

bool Single_instance::Check_Single_Instance() {
    // Both live in the user's runtime folder (or the temporary folder, named
    // with the user id), so that nobody else can reach them.
    const QString base_name = Lock_folder() + QStringLiteral("/") + Per_user_name(Name);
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
            if (socket.state() == QLocalSocket::ConnectedState) {
                socket.write(Raise_request);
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
        auto read_request = [this, socket] {
            if (!socket->canReadLine())
                return;
            const QByteArray line = socket->readLine(64);
            socket->disconnectFromServer();
            if (line != Raise_request)
                return;  // nothing but "raise" is accepted
            emit Raise_requested();
            if (Main_window != nullptr)
                Bring_To_Foreground(Main_window);
        };
        connect(socket, &QLocalSocket::readyRead, this, read_request);
        read_request();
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
