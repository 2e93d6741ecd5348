#pragma once
// TfrmBackup: "Gerenciador de backup". Backs the program's own database up
// through Firebird's services manager (no other process can open an
// embedded database the program holds), into a dated file of a folder the
// user chooses, and checks the file by restoring it into a temporary
// database before it calls the backup good.

#include "platform/firebird/Connection.h"
#include "platform/firebird/Services.h"
#include "platform/widgets/QelForm.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace app {

// "BDDADOS-2026-12-21-1830.fbk" for ".../BDDADOS.FDB" at 21/12/2026 18:30.
QString NomeArquivoBackup(const QString &banco, const QDateTime &momento);

struct ResultadoBackup {
    bool ok = false;
    QString arquivo;  // the backup file (empty when none was kept)
    QString mensagem; // what the user is told
};

// Backs `banco` up into `pasta` and restores the file into a temporary
// database; ok only when both worked. For a database on a server the folder
// is one of the server's machine. Every step and verbose line goes to
// `progresso`.
//
// A local backup is written owner-only under "<dated name>.parcial" and gets
// the dated name only when it is complete and its test restore worked; one
// that could not be checked is kept as "<dated name>-nao-conferido.fbk" and
// said so; a failed backup (a full disk included) leaves no file. The test
// restore goes into a folder of its own, in the first of the database's
// folder, the backup's and the system's temporary folder with room for a copy
// of the database (where the room cannot be known, the restore is tried and
// its outcome told), and is removed on every path. Leftovers of a run that was
// killed (partial files, restore folders) are removed by the next backup.
ResultadoBackup RealizarBackup(const fb::ConnectionParams &banco, const QString &pasta,
                               const QDateTime &momento, const fb::ServiceLine &progresso = {});

// The free bytes of a folder's file system, nothing when they cannot be known.
// The file system's own answer (statvfs) unless replaced; nullptr restores it.
using EspacoLivre = std::function<std::optional<qint64>(const QString &pasta)>;
void DefinirEspacoLivre(EspacoLivre funcao);

} // namespace app

class TfrmBackup : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmBackup(QWidget *parent = nullptr);

    // Runs the backup into the folder of edtPasta, showing its progress, and
    // tells the outcome; returns it.
    app::ResultadoBackup Iniciar();

    QLabel *lblBanco;
    QLineEdit *edtPasta;
    QPushButton *btnPasta;
    QListWidget *lstMensagens;
    QProgressBar *prgBackup;
    QLabel *lblSituacao;
    QPushButton *btnIniciar;
    QPushButton *btnFechar;

protected:
    // Not while the service runs: the form is its progress.
    bool canClose() override { return !m_executando; }

private:
    void escolherPasta();
    void mostrar(const QString &linha);

    fb::ConnectionParams m_banco;
    bool m_executando = false;
    QElapsedTimer m_ultimaAtualizacao;
};
