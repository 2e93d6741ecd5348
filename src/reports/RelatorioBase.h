#pragma once
// The parameter form all frame reports share: the period edits, code edits
// with their search button and look-up, and the Imprimir/Fechar buttons. Each
// report's form adds its own radio groups and check boxes and says what
// Imprimir does.

#include "common/cadastro/CampoPesquisa.h"
#include "platform/widgets/QelForm.h"
#include "reports/RelatorioConsulta.h"

#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace qel {
class DateEdit;
} // namespace qel

namespace relatorios {

// A code edit with the name edit beside it: the kit's lookup edit.
using CampoCodigo = cadastro::CampoPesquisa;

// The quick search the code edits open (the search catalogue's; tests
// replace it): returns the chosen code, "" when cancelled.
using PesquisaCodigo = search::PesquisaCodigo;
inline void definirPesquisaCodigo(PesquisaCodigo pesquisa) { search::definirPesquisaCodigo(std::move(pesquisa)); }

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
