#include "common/search/Cadastros.h"

#include "platform/widgets/Messages.h"

#include <QHash>

namespace search {

namespace {

struct Registro {
    QHash<QString, AbridorCadastro> cadastros;
    AbridorVeiculo veiculo;
    AbridorHistorico historico;
    PermissaoInclusao permissao;
};

Registro &registro()
{
    static Registro r;
    return r;
}

QString chaveNormal(const QString &chave)
{
    return chave.trimmed().toUpper();
}

void indisponivel(QWidget *parent)
{
    qel::msg::information(QString::fromUtf8(kFuncaoIndisponivel), parent);
}

} // namespace

void registrarCadastro(const QString &chave, AbridorCadastro abridor)
{
    registro().cadastros.insert(chaveNormal(chave), std::move(abridor));
}

void removerCadastro(const QString &chave)
{
    registro().cadastros.remove(chaveNormal(chave));
}

bool cadastroRegistrado(const QString &chave)
{
    return registro().cadastros.contains(chaveNormal(chave));
}

bool AbrirCadastro(QWidget *parent, const QString &chave, const QString &operacao, const QString &codigo)
{
    // A copy: the form may register further keys while it runs.
    const AbridorCadastro abridor = registro().cadastros.value(chaveNormal(chave));
    if (!abridor) {
        indisponivel(parent);
        return false;
    }
    abridor(parent, operacao, codigo);
    return true;
}

void registrarInclusaoVeiculo(AbridorVeiculo abridor)
{
    registro().veiculo = std::move(abridor);
}

bool AbrirInclusaoVeiculo(QWidget *parent, const QString &codigoCliente)
{
    const AbridorVeiculo abridor = registro().veiculo;
    if (!abridor) {
        indisponivel(parent);
        return false;
    }
    abridor(parent, codigoCliente);
    return true;
}

void registrarHistoricoProduto(AbridorHistorico abridor)
{
    registro().historico = std::move(abridor);
}

bool AbrirHistoricoProduto(QWidget *parent, const QString &codigoProduto, const QString &descricaoProduto)
{
    const AbridorHistorico abridor = registro().historico;
    if (!abridor) {
        indisponivel(parent);
        return false;
    }
    abridor(parent, codigoProduto, descricaoProduto);
    return true;
}

void definirPermissaoInclusao(PermissaoInclusao permissao)
{
    registro().permissao = std::move(permissao);
}

bool inclusaoPermitida(const QString &tabela)
{
    const PermissaoInclusao &permissao = registro().permissao;
    return permissao && permissao(chaveNormal(tabela));
}

} // namespace search
