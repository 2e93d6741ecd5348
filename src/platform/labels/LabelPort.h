#pragma once
// Where the bytes of a label run go: a serial port (9600 baud, 8 data bits,
// no parity, one stop bit, through Qt Serial Port), a parallel port "LPTn"
// or a device path (the raw writer of textprint and its port map), or a file.
// A Windows share ("\\servidor\fila") is refused: the system has no way to
// reach one. Failures are Portuguese messages.

#include "platform/textprint/TextPrint.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qel::labels {

enum class PortKind { Serial, Device, File, Refused };

struct PortTarget {
    PortKind kind = PortKind::File;
    QString path;
};

// "COMn" is the serial device /dev/ttyS<n-1>; "/dev/tty*" and "/dev/pts/*"
// are serial; "LPTn" goes through the map; other "/dev/" paths are devices.
PortTarget resolvePort(const QString &name, const textprint::PortMap &ports = {});

// The serial ports present, as device paths.
QStringList serialPorts();

// Empty on success, otherwise the message to show.
QString send(const QString &name, const QByteArray &bytes, const textprint::PortMap &ports = {});
QString sendSerial(const QString &path, const QByteArray &bytes);

} // namespace qel::labels
