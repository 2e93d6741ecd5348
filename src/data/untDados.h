#pragma once
// TDados: the data module. It owns the program's one database connection and
// the six shared dataset chains, and is the one place that turns errors of
// saving into the Portuguese messages the user sees.
//
// How a form uses a chain:
//   Dados->ClientePrincipal->setSql("select * from CLIENTE where CODIGO_CLI = :COD");
//   Dados->ClientePrincipal->setParam("COD", codigo);
//   Dados->ClientePrincipal->open();            // rows in memory
//   ... fieldByName("NOME_CLI").setValue(...); post();
//   switch (Dados->Gravar(*Dados->ClientePrincipal)) { ... }  // Gravado, Corrigir, Fechar
// A form's own ClientDataSet gets the same handlers with Dados->ligarTratadores().
// A document with items is saved with data::GravacaoDocumento (GravacaoDocumento.h).

#include "platform/dataset/ClientDataSet.h"
#include "platform/firebird/Connection.h"
#include "util/InscricaoEstadual.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace data {

// What became of a save, the one answer forms act on: the rows were written,
// the user may correct what was refused (the form stays open with what was
// typed), or the refused row cannot be corrected and the form closes.
enum class Gravacao { Gravado, Corrigir, Fechar };

inline constexpr char kMsgAlteradoPorOutro[] = "Este registro foi alterado ou excluído por outro usuário";

// Text and flag the save-error handler produces for one refused row.
struct ErroAplicacao {
    QString texto;
    bool erroGravacao = true; // true: the row cannot be corrected, the form closes
};

// The message for a row the server refused, by the kind of change, in the
// order the old data module tested them. Names come from the server's quoted
// names; every underscore of the finished text becomes a blank.
ErroAplicacao mensagemReconciliacao(const ds::ApplyError &erro, ds::UpdateKind tipo);
// The message for a row that could not be posted locally.
QString mensagemPostagem(const ds::DataSetError &erro);

// A change another table's rows forbid: adding a row that points nowhere,
// deleting or re-keying a row still in use.
enum class Integridade { Inclusao, Exclusao, Alteracao };
// "Este registro não pode ser excluído pois violaria a integridade de " + the
// using table, underscores as blanks: the one wording for the server's
// refusals and for the record forms' own reference checks.
QString mensagemIntegridade(Integridade mudanca, const QString &tabela);

} // namespace data

class TDados;

namespace data {
// One save: while it lives, each refusal text reaches the user once however
// many rows were refused with it. Nested saves share the outermost's.
class UmaGravacao {
public:
    explicit UmaGravacao(TDados &dados);
    ~UmaGravacao();
    UmaGravacao(const UmaGravacao &) = delete;
    UmaGravacao &operator=(const UmaGravacao &) = delete;

private:
    TDados &m_dados;
};
} // namespace data

class TDados : public QObject {
    Q_OBJECT
public:
    explicit TDados(QObject *parent = nullptr);
    ~TDados() override;

    fb::Connection Conexao;

    // The six chains. In this program a chain is one client dataset: its SQL
    // text is the query dataset's, and grids show it through a table model.
    ds::ClientDataSet *ClientePrincipal;
    ds::ClientDataSet *ClienteSecundario;
    ds::ClientDataSet *ClienteTerciario;
    ds::ClientDataSet *ClienteQuaternario;
    ds::ClientDataSet *ClienteAuxiliar;
    ds::ClientDataSet *ClienteApoio;

    // Set at every refused row: false when the user can correct it, true when
    // the form must close. Read only right after an apply that reported errors.
    bool ErroGravacao = false;
    // While not empty, refused rows show no message box (the flag is still set).
    QString SemMensagem;

    // Applies the dataset's pending changes in one transaction. Refused rows
    // were reported after the rollback (unless SemMensagem) and keep their
    // pending changes, so the form can save again.
    data::Gravacao Gravar(ds::ClientDataSet &dataSet);
    // The outcome of an apply that refused `recusadas` rows, once their
    // messages were shown (a unit of work: after its rollback).
    data::Gravacao desfecho(int recusadas) const;

    ds::PostAction ClientePrincipalPostError(ds::ClientDataSet &dataSet, const ds::DataSetError &erro);
    // Shows the message of a refused save (unless SemMensagem) and sets ErroGravacao.
    void ReportarErroGravacao(const ds::ApplyError &erro, ds::UpdateKind tipo);
    // Shows the row's message, sets ErroGravacao and keeps the row's change pending.
    ds::ReconcileAction ClientePrincipalReconcileError(ds::ClientDataSet &dataSet, const ds::ApplyError &erro,
                                                       ds::UpdateKind tipo);

    // Attaches the two shared handlers to a form's own dataset.
    void ligarTratadores(ds::ClientDataSet &dataSet);
    // Closes every chain (before the connection goes away).
    void fecharCadeias();

    // The document validator, for a state registration: the number as typed
    // and the state it must belong to (the customer's main address). Valid:
    // the number in the state's layout; refused: the validator's own text.
    static InscricaoEstadual::Resultado ValidarInscricaoEstadual(const QString &inscricao, const QString &uf)
    {
        return InscricaoEstadual::validar(inscricao, uf);
    }

private:
    friend class data::UmaGravacao;
    std::unique_ptr<ds::ClientDataSet> criarCadeia();
    int m_gravacoesEmCurso = 0;
    QStringList m_textosDitos; // told in the save under way
    std::unique_ptr<ds::ClientDataSet> m_cadeias[6];
};

// The global data module, created by the program entry before the main window.
extern TDados *Dados;

// Silences the save-error messages while it lives, and always clears
// SemMensagem again, also when an exception leaves the scope.
class SemMensagemGuard {
public:
    explicit SemMensagemGuard(TDados &dados, const QString &valor = QStringLiteral("Nao"))
        : m_dados(dados)
    {
        m_dados.SemMensagem = valor;
    }
    ~SemMensagemGuard() { m_dados.SemMensagem.clear(); }
    SemMensagemGuard(const SemMensagemGuard &) = delete;
    SemMensagemGuard &operator=(const SemMensagemGuard &) = delete;

private:
    TDados &m_dados;
};
