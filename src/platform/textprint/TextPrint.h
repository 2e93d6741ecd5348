#pragma once
// Raw text to a printer port, a device or a file (dot-matrix printers).
//
// "LPT1" and every other name beginning with "LPT" is a parallel port whose
// device path is a setting; by default LPTn is "/dev/lp<n-1>" ("/dev/lp0" for
// LPT1). Any other name is taken as a path. A device (under /dev), named or
// mapped to a port, must exist; a plain file, named or mapped to a port, is
// created or replaced. A failure is always returned as a
// Portuguese message for the caller to show; nothing fails in silence.

#include <QByteArray>
#include <QHash>
#include <QString>

namespace qel::textprint {

// Device paths of the "LPT" names, from the settings; names not listed fall
// back to the default "/dev/lp<n-1>".
class PortMap {
public:
    void setDevice(const QString &portName, const QString &devicePath);
    QString devicePath(const QString &portName) const;
    static bool isPortName(const QString &name); // trimmed name begins with "LPT"

private:
    QHash<QString, QString> m_devices; // upper-case port name -> path
};

// Where a name leads: the path to open and whether it must already exist
// (devices are never created as plain files).
struct Target {
    QString path;
    bool mustExist = false;
};
Target resolveTarget(const QString &name, const PortMap &ports = {});

// Writes the bytes as they are (no translation of line ends or code page).
// Returns an empty string on success, otherwise the message to show.
QString writeRaw(const QString &name, const QByteArray &bytes, const PortMap &ports = {});

} // namespace qel::textprint
