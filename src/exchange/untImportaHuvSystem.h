#pragma once
// TfrmImportaHuvSystem: "Importa Banco HuvSystem". Takes over the legacy
// system's eight dBase tables from a folder the user picks, ticking each
// table's item as it is done.

#include "exchange/ImportacaoHuvSystemRules.h"
#include "platform/widgets/QelForm.h"

#include <functional>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

class TfrmImportaHuvSystem : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmImportaHuvSystem(QWidget *parent = nullptr);

    // The whole run over the folder the dialog gives (nothing when it is cancelled).
    void ExecutarImportacao();
    // The run over a folder already chosen.
    trocadados::ResultadoImportacao importar(const QString &pasta);

    // The folder dialog; replaced by tests.
    std::function<QString(QWidget *)> escolherPasta;

    QListWidget *CheckListBox1;
    QProgressBar *Progresso;
    QLabel *lblProgresso;
    QPushButton *btbtnIncluir;
    QPushButton *btbtnFechar;
};
