#pragma once
// A folder of a few kilobytes, for tests of a full disk: a tmpfs mounted with
// size= on a new folder, unmounted when the object goes. Mounting needs root
// (as in CI); elsewhere valida() is false and motivo() says why, for QSKIP.
//
//   testkit::PastaPequena disco(testenv::processTempDir() + "/cheio", 64);
//   if (!disco.valida()) QSKIP(qPrintable(disco.motivo()));
//   disco.encher();   // not one byte left

#include <QString>

namespace testkit {

class PastaPequena {
public:
    PastaPequena(const QString &pasta, int kilobytes);
    ~PastaPequena();
    PastaPequena(const PastaPequena &) = delete;
    PastaPequena &operator=(const PastaPequena &) = delete;

    bool valida() const { return m_montada; }
    QString motivo() const { return m_motivo; }
    const QString &caminho() const { return m_pasta; }
    QString arquivo(const QString &nome) const;

    // Fills the free space with a file of its own; false when it could not.
    bool encher();
    // Gives the space back.
    void esvaziar();

private:
    QString m_pasta;
    QString m_motivo;
    bool m_montada = false;
};

} // namespace testkit
