/*
 * Saves a document's header and items together and deletes the document through its header.
 * DocumentoGravado keeps one dataset for each and the document's id: editarCabecalho and
 * abrirItens make them ready to be filled, and gravarDocumento then sends both. The id being set
 * means that the document is already stored; it chooses between a new and an edited header and
 * turns on the check that the header still exists.
 */
#include "kit/documento/GravacaoComItens.h"

#include "data/GravacaoDocumento.h"
#include "platform/firebird/Statement.h"

namespace documento {

ResultadoGravacao gravarComItens(TDados &dados, ds::ClientDataSet &cabecalho, ds::ClientDataSet &itens,
                                 const QString &chave, std::optional<int> carregado, const QString &campoProduto)
{
    ResultadoGravacao resultado;
    // Which rows were refused decides whether the form's own items message
    // follows the data module's; the items get the usual handlers back
    // however this ends.
    struct Handlers {
        TDados &dados;
        ds::ClientDataSet &itens;
        ~Handlers() { dados.ligarTratadores(itens); }
    } devolver{dados, itens};
    // The handler refers to the local resultado, so it must not outlive this call. It only notes
    // the refusal; the answer to the error is still the data module's.
    itens.setReconcileHandler([&](ds::ClientDataSet &d, const ds::ApplyError &e, ds::UpdateKind k) {
        resultado.itensRecusados = true;
        return dados.ClientePrincipalReconcileError(d, e, k);
    });

    bool cabecalhoSumiu = false;
    data::GravacaoDocumento documento(dados, cabecalho);
    documento.itens(itens, {data::Vinculo(chave)}, data::ModoItens::ExcluirEReinserir, campoProduto);
    documento.depois([&](ds::UnitOfWork &unidade) {
        // Cleared at each run of this step, so the flag tells of the last run only.
        cabecalhoSumiu = false;
        // A new document has no stored header that could have vanished.
        if (!carregado)
            return true;
        // The table is the header's; its name and key are the program's own.
        fb::Statement existe(unidade.transaction(), QStringLiteral("select %1 from %2 where %1 = ?")
                                                        .arg(chave, cabecalho.updateTable()));
        existe.setParam(0, *carregado);
        fb::ResultSet linha = existe.open(unidade.transaction());
        // Looked up in the transaction of the save itself. No row means that the header was
        // deleted meanwhile, and returning false keeps the items from being stored without it.
        cabecalhoSumiu = !linha.next();
        return !cabecalhoSumiu;
    });
    resultado.gravacao = documento.gravar();
    resultado.tentativas = documento.tentativasFeitas();
    if (resultado.gravacao != data::Gravacao::Gravado && cabecalhoSumiu) {
        // Rolled back already: told as any row changed by another user.
        dados.ClientePrincipalReconcileError(cabecalho, ds::ApplyError::changedByAnotherUser(), ds::UpdateKind::Modify);
        // ErroGravacao is read after the handler above has been called, so that its outcome can
        // choose between Fechar and Corrigir.
        resultado.gravacao = dados.ErroGravacao ? data::Gravacao::Fechar : data::Gravacao::Corrigir;
    }
    return resultado;
}

data::Gravacao excluirCabecalho(TDados &dados, ds::ClientDataSet &cabecalho)
{
    if (!cabecalho.isActive() || cabecalho.isEmpty())
        return data::Gravacao::Corrigir;
    cabecalho.first();
    cabecalho.remove();
    const data::Gravacao resultado = dados.Gravar(cabecalho);
    // Takes the pending removal back, so the header is in the dataset again and the document can
    // stay loaded.
    if (resultado != data::Gravacao::Gravado)
        cabecalho.cancelUpdates();
    return resultado;
}

DocumentoGravado::DocumentoGravado(TDados &dados, Tabelas tabelas)
    : m_dados(dados)
    , m_cabecalho(dados.Conexao)
    , m_itensGravar(dados.Conexao)
    , m_tabelas(std::move(tabelas))
{
    dados.ligarTratadores(m_cabecalho);
    dados.ligarTratadores(m_itensGravar);
}

DocumentoGravado::~DocumentoGravado() = default;

void DocumentoGravado::abrirCabecalho(const QVariant &id)
{
    m_cabecalho.close();
    // Table and column names cannot be bound as parameters, so they are put into the text from
    // m_tabelas; the id is bound.
    m_cabecalho.setSql(QStringLiteral("select * from %1 where %2 = :ID").arg(m_tabelas.cabecalho, m_tabelas.chave));
    m_cabecalho.setParam(QStringLiteral("ID"), id);
    m_cabecalho.open();
}

void DocumentoGravado::fecharDocumento()
{
    m_cabecalho.close();
    m_itensGravar.close();
    // With the id gone, the next editarCabecalho starts a new header.
    m_id.reset();
}

void DocumentoGravado::editarCabecalho()
{
    // For a new document the id is null, which equals no key, so the dataset opens with its
    // columns and without rows.
    if (!m_cabecalho.isActive())
        abrirCabecalho(m_id ? QVariant(*m_id) : QVariant());
    // Without an id, a row already present is one appended by an earlier call and not yet stored;
    // it is edited, so that a second attempt does not append another.
    if (!m_id && m_cabecalho.isEmpty())
        m_cabecalho.append();
    else
        m_cabecalho.edit();
}

void DocumentoGravado::abrirItens()
{
    m_itensGravar.close();
    // The row shape without reading the table (a false condition still scans it).
    m_itensGravar.setSql(QStringLiteral("select first 0 * from %1").arg(m_tabelas.itens));
    m_itensGravar.openEmpty();
}

ResultadoGravacao DocumentoGravado::gravarDocumento(bool *itensRecusados)
{
    const ResultadoGravacao resultado =
        gravarComItens(m_dados, m_cabecalho, m_itensGravar, m_tabelas.chave, m_id, m_tabelas.campoProduto);
    if (itensRecusados)
        *itensRecusados = resultado.itensRecusados;
    // Only a successful save gives the id, so a refused new document stays new. Once set, the next
    // save checks that the header still exists.
    if (resultado.gravacao == data::Gravacao::Gravado)
        m_id = m_cabecalho.fieldByName(m_tabelas.chave).asInteger();
    return resultado;
}

data::Gravacao DocumentoGravado::excluirDocumento()
{
    // Without an id nothing is stored to delete. The id is kept after a successful deletion;
    // fecharDocumento is what clears it.
    if (!m_id)
        return data::Gravacao::Corrigir;
    return excluirCabecalho(m_dados, m_cabecalho);
}

} // namespace documento
