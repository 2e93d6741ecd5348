#include "platform/textprint/TextPrint.h"

#include <QFile>

namespace qel::textprint {

void PortMap::setDevice(const QString &portName, const QString &devicePath)
{
    m_devices.insert(portName.trimmed().toUpper(), devicePath);
}

QString PortMap::devicePath(const QString &portName) const
{
    const QString key = portName.trimmed().toUpper();
    const auto it = m_devices.constFind(key);
    if (it != m_devices.constEnd() && !it->trimmed().isEmpty())
        return *it;
    bool ok = false;
    const int number = key.mid(3).toInt(&ok);
    return QStringLiteral("/dev/lp%1").arg(ok && number > 0 ? number - 1 : 0);
}

bool PortMap::isPortName(const QString &name)
{
    return name.trimmed().startsWith(QLatin1String("LPT"));
}

Target resolveTarget(const QString &name, const PortMap &ports)
{
    const QString trimmed = name.trimmed();
    const QString path = PortMap::isPortName(trimmed) ? ports.devicePath(trimmed) : trimmed;
    // A port mapped to a plain file gets the file created, as a file name does.
    return {path, path.startsWith(QLatin1String("/dev/"))};
}

QString writeRaw(const QString &name, const QByteArray &bytes, const PortMap &ports)
{
    const Target target = resolveTarget(name, ports);
    if (target.path.isEmpty())
        return QStringLiteral("Nenhuma impressora informada.");
    const QString shown = target.path == name.trimmed()
        ? QStringLiteral("\"%1\"").arg(target.path)
        : QStringLiteral("\"%1\" (%2)").arg(name.trimmed(), target.path);

    QFile file(target.path);
    QIODevice::OpenMode mode = QIODevice::WriteOnly;
    // O_TRUNC means nothing to a device; for a file it replaces the old text.
    mode |= target.mustExist ? QIODevice::ExistingOnly : QIODevice::Truncate;
    if (!file.open(mode))
        return QStringLiteral("Não foi possível abrir a impressora %1: %2").arg(shown, file.errorString());
    const qint64 written = file.write(bytes);
    if (written != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        return QStringLiteral("Erro ao enviar o texto para a impressora %1: %2").arg(shown, reason);
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("Erro ao enviar o texto para a impressora %1: %2").arg(shown, file.errorString());
    return {};
}

} // namespace qel::textprint
