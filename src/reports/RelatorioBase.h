#pragma once
// The parameter form all frame reports share: the period edits, code edits
// with their search button and look-up, and the Imprimir/Fechar buttons. Each
// report's form adds its own radio groups and check boxes and says what
// Imprimir does.

#include "platform/widgets/QelForm.h"
#include "reports/RelatorioConsulta.h"

#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace qel {
class DateEdit;
class SearchEdit;
} // namespace qel

namespace relatorios {

// A code edit with the name edit beside it.
struct CampoCodigo {
    qel::SearchEdit *codigo = nullptr;
    QLineEdit *nome = nullptr;
    Consulta consulta;
    Entidade entidade = Entidade::Cliente;
    bool gravarChave = false; // write the stored key back (product look-ups)
};

// The quick search the code edits open: returns the chosen code, "" when
// cancelled. Set by the search dialog's library; tests replace it.
using PesquisaCodigo = std::function<QString(QWidget *parent, const PerfilPesquisa &perfil)>;
void definirPesquisaCodigo(PesquisaCodigo pesquisa);

class TfrmRelatorioBase : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmRelatorioBase(const QString &titulo, QWidget *parent = nullptr);

    qel::DateEdit *dtedtDataInicial = nullptr;
    qel::DateEdit *dtedtDataFinal = nullptr;
    QPushButton *btbtnImprimir;
    QPushButton *btbtnFechar;

    // The period check of Imprimir: false when nothing may be printed (the
    // message, if any, was shown and the focus moved).
    bool conferirPeriodo(TipoPeriodo tipo, Periodo *periodo);

    // Runs the code search of a code edit (its search button).
    void pesquisarCodigo(CampoCodigo &campo);
    // Runs the look-up of a code edit (leaving it); false when not found.
    bool consultarCodigo(CampoCodigo &campo);

protected:
    void adicionarPeriodo();
    CampoCodigo &adicionarCodigo(const QString &rotulo, const QString &nomeObjeto, Entidade entidade,
                                 const QString &naoEncontrado = {});
    void adicionar(QWidget *widget);
    // Called by "Imprimir".
    virtual void imprimir() = 0;

    QList<CampoCodigo *> m_codigos;

private:
    QVBoxLayout *m_corpo;
};

} // namespace relatorios
