#pragma once

#include "platform/firebird/Connection.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testdb {

class FirebirdServer {
public:
    FirebirdServer();
    ~FirebirdServer(); // stops the server by its PID

    // Starts the server; returns false and sets errorString() on failure.
    bool start();
    void stop();
    bool isRunning() const;
    QString errorString() const { return m_error; }

    int port() const { return m_port; }
    QString password() const { return m_password; }
    // Parameters to reach database NAME on this server ("127.0.0.1/port:path":
    // the address it listens on, known without a hosts file).
    fb::ConnectionParams params(const QString &name) const;
    // Creates database NAME on the server; with schema when asked.
    fb::ConnectionParams createDatabase(const QString &name, bool withSchema);

private:
    bool run(const QStringList &command, const QByteArray &input, QString *output = nullptr);
    QStringList asServerUser(const QStringList &command) const;

    QTemporaryDir m_root;
    QString m_error;
    QString m_password;
    int m_port = 0;
    std::unique_ptr<QProcess> m_process;
};

} // namespace testdb
