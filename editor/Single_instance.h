// Single_instance: keeps one running editor per user, display and settings
// folder.
//
// The first instance holds a lock file and listens on a local socket, both
// named after the instance name, the user id, the display and the per-user
// settings folder (Instance_key), and readable by the user only. A start on
// another display, or with another settings folder, runs an editor of its
// own. A later start finds the lock taken, sends "raise" to the socket and
// ends; the first instance then restores its main window and brings it to
// the front. Nothing else is accepted on the socket, and a later start
// passes nothing (a file on its command line is not opened anywhere).
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QLocalServer;
class QWidget;

namespace quarlo {

inline constexpr const char* Instance_name = "DAZIRIZIVORADIDODI";

class Single_instance : public QObject {
    Q_OBJECT
public:
    // `name` is the instance name (tests give their own).
    explicit Single_instance(QString name = QString::fromLatin1(Instance_name), QObject* parent = nullptr);
    ~Single_instance() override;

    // True when this process is the first instance and now holds the guard;
    // false when another one runs (it has been asked to come to the front
    // and to open `files`, absolute paths). A guard that cannot be set up
    // lets the start go on as a first instance.
    bool Check_Single_Instance(const QStringList& files = {});
    // Gives the guard up.
    void Release_Single_Instance();

    // The window that a "raise" request brings to the front.
    void Set_main_window(QWidget* window) { Main_window = window; }

signals:
    // A later start asked this instance to come to the front.
    void Raise_requested();
    // A later start passed a file to open (an absolute path of a readable
    // regular file).
    void Open_requested(const QString& file_name);

private:
    void Instance_request();

    QString Name;
    std::unique_ptr<QLockFile> Lock;
    QLocalServer* Server = nullptr;
    QWidget* Main_window = nullptr;
};

// The name of the lock and the socket for an instance name: the name, the
// user id, and a digest of the display (WAYLAND_DISPLAY, else DISPLAY
// without its screen number) and the per-user settings folder.
QString Instance_key(const QString& name);

// The path a later start may pass on: absolute, of a readable regular file,
// one line of text; "" otherwise.
QString Passable_file(const QString& path);

// Restores a minimised window and asks the window system to make it the
// active window; false (with a warning "Error %u from SetForegroundWindow")
// when it did not become active.
bool Bring_To_Foreground(QWidget* window);

}  // namespace quarlo
