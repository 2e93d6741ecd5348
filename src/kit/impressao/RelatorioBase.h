#pragma once
// The parameter form all frame reports share. A report's form states its
// option lines, one call each, placed one under the other, and what Imprimir
// does; the base makes the controls, the Imprimir/Fechar buttons and the
// period and code checks.
//
//   TfrmRelatorioVendas::TfrmRelatorioVendas(QWidget *parent)
//       : TfrmRelatorioBase(QStringLiteral("Relatório de Vendas"), parent)
//   {
//       adicionarPeriodo();
//       cliente = &adicionarCodigo(QStringLiteral("Cliente :"), "cmbedtCodigoCliente", Entidade::Cliente);
//       ordem = adicionarOrdem({QStringLiteral("Código"), QStringLiteral("Nome")}, 1);
//   }

#include "kit/cadastro/CampoPesquisa.h"
#include "kit/cadastro/Campos.h"
#include "kit/impressao/RelatorioConsulta.h"
#include "platform/widgets/FormBuilder.h"
#include "platform/widgets/QelForm.h"

#include <functional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace qel {
class DateEdit;
class MaskEdit;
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
    qel::MaskEdit *mskedtHoraInicial = nullptr;
    qel::MaskEdit *mskedtHoraFinal = nullptr;
    QPushButton *btbtnImprimir;
    QPushButton *btbtnFechar;

    // The period check of Imprimir: false when nothing may be printed (the
    // message, if any, was shown and the focus moved).
    // `mensagem`: the form's own period message, also for a date that is no date.
    bool conferirPeriodo(TipoPeriodo tipo, Periodo *periodo, const QString &mensagem = {});
    // Every code edit still holding a text that names nothing: its message,
    // the focus back on it, false.
    bool conferirCodigos();

    // Runs the code search of a code edit (its search button).
    void pesquisarCodigo(CampoCodigo &campo);
    // Runs the look-up of a code edit (leaving it); false when not found.
    bool consultarCodigo(CampoCodigo &campo);

protected:
    // ---- option lines
    // "Período desejado": dtedtDataInicial and dtedtDataFinal.
    void adicionarPeriodo(const QString &titulo = QStringLiteral("Período desejado"),
                          const QString &rotuloInicial = QStringLiteral("Data Inícial :"),
                          const QString &rotuloFinal = QStringLiteral("Data Final :"));
    // "Horário": the hour edits mskedtHoraInicial and mskedtHoraFinal ("HH:mm", blank "  :  ").
    void adicionarHoras();
    // The item-type edit "edtTipo" (no caption, text "0"): see filtrarTipoItem.
    QLineEdit *adicionarTipoItem();
    // A code edit named `nomeObjeto` ("cmbedtCodigoX", its name edit
    // "edtNomeX") with its search and look-up.
    CampoCodigo &adicionarCodigo(const QString &rotulo, const QString &nomeObjeto, Entidade entidade,
                                 const QString &naoEncontrado = {});
    // The same in a group box `titulo`, the labels above the code and the name.
    CampoCodigo &adicionarCodigoGrupo(const QString &titulo, const QString &rotuloCodigo, const QString &rotuloNome,
                                      const QString &nomeObjeto, Entidade entidade, const QString &naoEncontrado = {});
    // A group box `nome` of radio options side by side (in `colunas` columns
    // when given), option `marcada` checked.
    QButtonGroup *adicionarOpcoes(const QString &titulo, const QString &nome, const QStringList &opcoes, int marcada,
                                  int colunas = 0);
    // The order the rows print in: the options group "rdgrpOrdem".
    QButtonGroup *adicionarOrdem(const QStringList &opcoes, int marcada,
                                 const QString &titulo = QStringLiteral("Desejar ordernar por..."));
    QCheckBox *adicionarMarca(const QString &nome, const QString &texto);
    // A group box `nomeGrupo` holding the list `nome`: an empty item (all),
    // then the names of `fonte`, read again each time the form is shown.
    // `editavel`: the user may also type a text (in upper case).
    QComboBox *adicionarLista(const QString &titulo, const QString &nomeGrupo, const QString &nome,
                              const cadastro::FonteLista &fonte, bool editavel = false);
    // A group box `titulo` holding the fixed list `nome` of `itens`, item `marcada` chosen.
    QComboBox *adicionarEscolha(const QString &titulo, const QString &nome, const QStringList &itens, int marcada);
    // A labelled list `nome` of fixed items (months, years), item `marcado` chosen.
    QComboBox *adicionarListaFixa(const QString &rotulo, const QString &nome, const QStringList &itens, int marcado = 0);
    // A line of the form's own.
    void adicionar(QWidget *widget);
    // The next lines go into a new column beside the ones so far.
    void novaColuna();
    // The print button's popup item "Editar Relatório" (a template report's designer).
    QAction *oferecerEdicao(std::function<void()> editar);
    // A further print button before "&Fechar"; its click runs `acao` guarded.
    QPushButton *adicionarBotao(const QString &nome, const QString &texto, std::function<void()> acao);
    // `linha` is enabled only while `marca` is ticked.
    static void habilitarCom(QCheckBox *marca, QWidget *linha);

    // Called by "Imprimir".
    virtual void imprimir() = 0;

    void showEvent(QShowEvent *event) override;

    QList<CampoCodigo *> m_codigos;

private:
    CampoCodigo *novoCodigo(const QString &nomeObjeto, Entidade entidade, const QString &naoEncontrado, QWidget *pai);

    qel::FormBuilder m_corpo;
    QHBoxLayout *m_colunas;
    qel::ButtonBar *m_botoes;
    QList<QPair<QComboBox *, cadastro::FonteLista>> m_listas;
};

} // namespace relatorios
