#pragma once
// The base of the record-keeping forms. A form states its table (an entity
// of the search catalogue), its caption, its fields, one line each (the
// control, its column, its kind, its label), the fields that must be filled
// and where the focus then goes, and the hooks of its own rules. The base
// does the rest on the data module's principal chain:
//
// - AbreCadastro(operation, key): caption " [operation]", the action
//   button's caption ("Incluir", "Alterar", "Excluir"; hidden for
//   "Consultar"; the operation itself for one of the form's own, such as
//   "Baixar"; "&Confirmar" and no action for anything else), the empty row
//   shape for "Incluir" or the one row by key (a bound parameter) for the
//   others; a key that names no row says "Registro foi excluído por
//   outro usuário" and the form is not shown;
// - the action, by the button's trimmed caption: the required fields, the
//   form's checks, then the row is added or changed and saved, or deleted
//   after "Confirma a exclusão?";
// - CarregaCampos / GravaCadastro walk the field lines; a value that does not
//   convert shows "Falha na gravação! Verifique se todos os dados estão
//   corretos." and keeps the form as typed; a row the server refused as
//   correctable keeps the form open, one it cannot take closes it;
// - a delete, or a change of a code other tables hold, looks first for the
//   rows that use it (ReferenciasCadastro), in the same transaction.
//
//   TfrmCadastroServico::TfrmCadastroServico(QWidget *parent)
//       : CadastroBase({search::Entidade::Servico, QStringLiteral("Cadastro de Serviços")}, parent)
//   {
//       edtDescricao = maiusculas("edtDescricao", "DESCRICAO", QStringLiteral("&Descrição"), 2);
//       obrigatorio(edtDescricao);
//   }

#include "kit/cadastro/Campos.h"
#include "kit/cadastro/ReferenciasCadastro.h"
#include "kit/search/Cadastros.h"
#include "kit/search/Entidades.h"
#include "platform/widgets/FormBuilder.h"
#include "platform/widgets/QelForm.h"

#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/UpperCaseEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTabWidget>

#include <memory>

namespace ds {
class ClientDataSet;
}
namespace fb {
class Transaction;
}

namespace cadastro {

class CampoPesquisa;

inline constexpr char kMsgFalhaGravacao[] = "Falha na gravação! Verifique se todos os dados estão corretos.";
inline constexpr char kMsgRegistroExcluido[] = "Registro foi excluído por outro usuário";
inline constexpr char kMsgConfirmaExclusao[] = "Confirma a exclusão?";

// How the form treats the code edit mskedtCodigo.
enum class CodigoCadastro {
    Exibido,  // read-only, shows the key; the database fills it on a new row
    Gravado,  // read-only, and written back (empty on a new row, so the database fills it)
    Digitado, // the user types the key (units, fiscal classes)
    Nenhum,   // no code edit
};

struct DefinicaoCadastro {
    DefinicaoCadastro(search::Entidade entidade_, QString titulo_, CodigoCadastro codigo_ = CodigoCadastro::Exibido,
                      QString rotuloCodigo_ = QStringLiteral("Código"), QString mascaraCodigo_ = {},
                      QString chaveRegistro_ = {})
        : entidade(entidade_)
        , titulo(std::move(titulo_))
        , codigo(codigo_)
        , rotuloCodigo(std::move(rotuloCodigo_))
        , mascaraCodigo(std::move(mascaraCodigo_))
        , chaveRegistro(std::move(chaveRegistro_))
    {
    }
    search::Entidade entidade;
    QString titulo;
    CodigoCadastro codigo;
    QString rotuloCodigo;
    QString mascaraCodigo; // for a typed key
    // The whole-number key the opener passes, when it is not the code the
    // code edit shows (accounts: opened by ID_PLANO_CONTA, coded by
    // COD_CONTA). Empty: the entity's key.
    QString chaveRegistro;
};

class CadastroBase : public qel::QelForm, public search::FormularioCadastro {
    Q_OBJECT
public:
    CadastroBase(const DefinicaoCadastro &definicao, QWidget *parent = nullptr);
    ~CadastroBase() override;

    bool AbreCadastro(const QString &operacao, const QString &codigo) override;
    bool deveExibir() const override { return m_exibir; }

    // The current row into the controls.
    void CarregaCampos();
    // The controls into the row (already put in insert or edit state), post
    // and save; true when the row was stored.
    bool GravaCadastro();
    // The action button.
    void btbtnIncluirClick();

    const QString &operacao() const { return m_operacao; }
    const Campos &campos() const { return m_campos; }
    const search::FichaEntidade &ficha() const { return m_ficha; }
    // The data module's principal chain, the one the form works on.
    ds::ClientDataSet &cadeia() const;

    QPushButton *btbtnIncluir;
    QPushButton *btbtnFechar;
    qel::MaskEdit *mskedtCodigo = nullptr;

protected:
    // ---- the form's hooks
    // Before the row is read (lists to fill, defaults of a new row).
    virtual void aoAbrir() {}
    // After CarregaCampos (names of referenced rows).
    virtual void aoCarregar() {}
    // After the required fields, before the row is touched; false stops the
    // action (the form has moved the focus or said why).
    virtual bool conferir() { return true; }
    // After the field lines were copied, before the post (columns of its own).
    virtual void aoGravar(ds::ClientDataSet &dataSet) { Q_UNUSED(dataSet); }
    // After the server accepted the row (its key read back into the row),
    // before the form closes.
    virtual void aoGravado(ds::ClientDataSet &dataSet) { Q_UNUSED(dataSet); }
    // Writes the posted row. By default the row alone, in the unit of work
    // of the reference check when a code others hold changed; a form that
    // keeps rows of its own with it (a payment form's terms) writes them
    // together here.
    virtual data::Gravacao gravarLinha(ds::ClientDataSet &dataSet);
    // In the delete's unit of work, after the reference check, before the
    // row goes: the rows that go with it.
    virtual void excluirDependentes(fb::Transaction &transacao) { Q_UNUSED(transacao); }
    // An operation of the form's own beside the four ("Baixar"): when the
    // form knows it, the row is opened by key as for "Alterar", the action
    // button takes the operation as its caption and a press runs
    // executarOperacao (which may use GravaCadastro on the row it put into
    // edit state).
    virtual bool operacaoPropria(const QString &operacao) const
    {
        Q_UNUSED(operacao);
        return false;
    }
    virtual void executarOperacao(const QString &operacao) { Q_UNUSED(operacao); }

    // ---- fields: each call makes the control, binds it to its column and
    // places it with its label in the current row of the layout.
    qel::UpperCaseEdit *maiusculas(const QString &nome, const QString &coluna, const QString &rotulo, int span = 1);
    QLineEdit *texto(const QString &nome, const QString &coluna, const QString &rotulo, int span = 1);
    // `tipo`: MascaraLiterais, MascaraDigitos or Hora.
    qel::MaskEdit *mascara(const QString &nome, const QString &coluna, const QString &rotulo, const QString &mascara,
                           TipoCampo tipo = TipoCampo::MascaraLiterais, int span = 1);
    qel::CurrencyEdit *valor(const QString &nome, const QString &coluna, const QString &rotulo,
                             const QString &formato = QStringLiteral(",0.00"), int span = 1);
    qel::DateEdit *data(const QString &nome, const QString &coluna, const QString &rotulo,
                        Escrita escrita = Escrita::Sempre, int span = 1);
    QComboBox *combo(const QString &nome, const QString &coluna, const QString &rotulo, const QStringList &itens,
                     int span = 1);
    // The same, its entries the names of `opcoes`, filled each time the form opens.
    QComboBox *combo(const QString &nome, const QString &coluna, const QString &rotulo, const FonteLista &opcoes,
                     int span = 1);
    // An editable list of names whose column is the chosen name's key, filled
    // from `fonte` each time the form opens.
    QComboBox *lista(const QString &nome, const QString &coluna, const QString &rotulo, const FonteLista &fonte,
                     Escrita escrita = Escrita::Sempre, int span = 1);
    QCheckBox *marca(const QString &nome, const QString &coluna, const QString &texto,
                     const QString &sim = QStringLiteral("S"), const QString &nao = QStringLiteral("N"));
    QPlainTextEdit *memo(const QString &nome, const QString &coluna, const QString &rotulo, int span = 1);
    // A look-up: the code, bound to `coluna` (none: the form keeps it
    // itself), and beside it the read-only name of the row it names, each in
    // a place of its own with its label. Its search opens the quick search
    // the catalogue holds for the entity, or the catalogue's `perfil`; a code
    // with an edit mask is stored with its literals. Loading a row shows the
    // name silently (a look-up that follows every change does so itself).
    //   vendedor = pesquisa(Entidade::Funcionario, "cmbedtCodigoVendedor", "ID_FUNCIONARIO", {},
    //                       "edtNomeVendedor", "Nome do Vendedor", 2, search::Perfil::Vendedor);
    CampoPesquisa *pesquisa(search::Entidade entidade, const QString &nomeCodigo, const QString &coluna,
                            const QString &rotuloCodigo, const QString &nomeDescricao,
                            const QString &rotuloDescricao, int spanDescricao = 1,
                            search::Perfil perfil = search::Perfil::DaEntidade, const QString &mascara = {});
    // A control made by the form, bound and placed the same way.
    void vincular(QWidget *controle, const QString &coluna, TipoCampo tipo, const QString &rotulo,
                  Escrita escrita = Escrita::Sempre, int span = 1);
    // A control the form saves itself, placed with its label.
    QLabel *colocar(QWidget *controle, const QString &rotulo, int span = 1);
    // A note beside the controls ("Ex. :  01, 02, 03").
    QLabel *nota(const QString &nome, const QString &texto, int span = 1);

    // ---- layout
    void novaLinha();
    // The following fields go into a group box, until terminarGrupo().
    void iniciarGrupo(const QString &titulo, int span = 1, const QString &nome = {});
    void terminarGrupo();
    // The following fields (and groups) go into a page of the form's tab
    // widget, made on the first page in the current row, until terminarPagina().
    QWidget *iniciarPagina(const QString &titulo, const QString &nome);
    void terminarPagina();
    QTabWidget *paginas() const { return m_paginas; }
    qel::FormBuilder &layoutAtual() { return m_grupo ? *m_grupo : m_pagina ? *m_pagina : m_corpo; }
    // A button of the form's own at the foot, before the action button.
    QPushButton *botaoExtra(const QString &nome, const QString &legenda, const QString &icone = {});

    // ---- rules
    // A field that must be filled: when it is empty nothing is saved, no
    // message, and the focus goes to `foco` (the field itself by default).
    void obrigatorio(QWidget *campo, QWidget *foco = nullptr, const QString &mensagem = {});
    // The fields without the required ones: the first empty required one
    // gets the focus and the result is false.
    bool obrigatoriosPreenchidos();
    // Errors while copying into the row go to the program's general error
    // message instead of "Falha na gravação!" (the fiscal classes' own save).
    void definirFalhaComoErroGeral(bool geral) { m_falhaComoErroGeral = geral; }

    void showEvent(QShowEvent *event) override;

private:
    struct Obrigatorio {
        QWidget *campo;
        QWidget *foco;
        QString mensagem; // shown before the focus moves; none by default
    };

    void colocarCodigo(const DefinicaoCadastro &definicao);
    QLabel *colocarRotulado(const QString &rotulo, QWidget *controle, int span);
    void ordenarTabulacao();
    void abrirLinha(const QString &codigo);
    bool excluir();
    data::Gravacao gravar(ds::ClientDataSet &dataSet, const QHash<QString, QVariant> &referidos,
                          data::Integridade mudanca, const ReferenciasCadastro::Passo &antes = {});
    QHash<QString, QVariant> valoresReferidos(bool somenteAlterados) const;

    search::FichaEntidade m_ficha;
    QString m_chave;     // the column the row is opened by
    bool m_chaveTexto;   // bound as text
    QString m_titulo;
    QString m_operacao;
    bool m_exibir = true;
    bool m_falhaComoErroGeral = false;
    bool m_tabulacaoOrdenada = false;
    Campos m_campos;
    QList<CampoPesquisa *> m_pesquisas; // the bound look-ups, whose names loading shows
    ReferenciasCadastro m_referencias;
    QList<Obrigatorio> m_obrigatorios;
    QWidget *m_quadro;
    qel::FormBuilder m_corpo;
    std::unique_ptr<qel::FormBuilder> m_grupo;
    QTabWidget *m_paginas = nullptr;
    std::unique_ptr<qel::FormBuilder> m_pagina;
    qel::ButtonBar *m_botoes = nullptr;
};

} // namespace cadastro
