#pragma once
// A loopback port that accepts connections and never answers, as a hung
// server does: a Firebird client attaching there waits until it is released.
//
//   testkit::ServidorMudo mudo;
//   params.database = mudo.banco();       // "127.0.0.1/PORT:/mudo.fdb"
//   ...                                   // the attach now hangs
//   mudo.soltar();                        // it fails at once

#include <QList>
#include <QString>

namespace testkit {

class ServidorMudo {
public:
    ServidorMudo();
    ~ServidorMudo();
    ServidorMudo(const ServidorMudo &) = delete;
    ServidorMudo &operator=(const ServidorMudo &) = delete;

    int porta() const { return m_porta; }
    // A database "on" this port, for DATA.INI or fb::ConnectionParams.
    QString banco() const;
    // How many connections arrived so far.
    int conexoes();
    // Closes every connection and the port: clients waiting get an error.
    void soltar();

private:
    int m_escuta = -1;
    int m_porta = 0;
    QList<int> m_aceitas;
};

} // namespace testkit
