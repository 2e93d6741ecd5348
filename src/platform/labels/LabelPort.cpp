#include "platform/labels/LabelPort.h"

#include <QSerialPort>
#include <QSerialPortInfo>

namespace qel::labels {

PortTarget resolvePort(const QString &name, const textprint::PortMap &ports)
{
    const QString nome = name.trimmed();
    if (nome.startsWith(QLatin1String("\\\\")) || nome.startsWith(QLatin1String("//")))
        return {PortKind::Refused, nome};
    const QString maiusculo = nome.toUpper();
    if (maiusculo.startsWith(QLatin1String("COM"))) {
        bool ok = false;
        const int numero = maiusculo.mid(3).toInt(&ok);
        if (ok && numero > 0)
            return {PortKind::Serial, QStringLiteral("/dev/ttyS%1").arg(numero - 1)};
    }
    if (nome.startsWith(QLatin1String("/dev/tty")) || nome.startsWith(QLatin1String("/dev/pts/")))
        return {PortKind::Serial, nome};
    if (textprint::PortMap::isPortName(nome))
        return {PortKind::Device, ports.devicePath(nome)};
    if (nome.startsWith(QLatin1String("/dev/")))
        return {PortKind::Device, nome};
    return {PortKind::File, nome};
}

QStringList serialPorts()
{
    QStringList lista;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        lista << info.systemLocation();
    lista.sort();
    return lista;
}

QString sendSerial(const QString &path, const QByteArray &bytes)
{
    QSerialPort porta;
    porta.setPortName(path);
    if (!porta.open(QIODevice::WriteOnly))
        return QStringLiteral("Não foi possível abrir a porta serial \"%1\": %2").arg(path, porta.errorString());
    if (!porta.setBaudRate(QSerialPort::Baud9600) || !porta.setDataBits(QSerialPort::Data8)
        || !porta.setParity(QSerialPort::NoParity) || !porta.setStopBits(QSerialPort::OneStop)
        || !porta.setFlowControl(QSerialPort::NoFlowControl))
        return QStringLiteral("Não foi possível configurar a porta serial \"%1\": %2").arg(path, porta.errorString());
    if (porta.write(bytes) != bytes.size())
        return QStringLiteral("Erro ao enviar as etiquetas para a porta serial \"%1\": %2").arg(path, porta.errorString());
    // 9600 baud is about a kilobyte a second; a stalled printer ends the wait.
    while (porta.bytesToWrite() > 0) {
        if (!porta.waitForBytesWritten(10000))
            return QStringLiteral("A impressora na porta serial \"%1\" não recebeu as etiquetas: %2")
                .arg(path, porta.errorString());
    }
    porta.close();
    return {};
}

QString send(const QString &name, const QByteArray &bytes, const textprint::PortMap &ports)
{
    const PortTarget alvo = resolvePort(name, ports);
    switch (alvo.kind) {
    case PortKind::Refused:
        return QStringLiteral("A porta \"%1\" não pode ser usada: informe uma porta serial (COM1, /dev/ttyS0), "
                              "uma porta paralela (LPT1), um dispositivo ou um arquivo.")
            .arg(alvo.path);
    case PortKind::Serial: return sendSerial(alvo.path, bytes);
    case PortKind::Device:
    case PortKind::File: break;
    }
    return textprint::writeRaw(name, bytes, ports);
}

} // namespace qel::labels
