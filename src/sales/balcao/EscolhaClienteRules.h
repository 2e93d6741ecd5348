#pragma once
// How the customer choice of a new sale finds a customer, always among
// active ones and always through bound parameters: what was typed in the
// "Código/CNPJ/Telefone" field is tried as the code, the CPF/CNPJ, the
// telephone, the fax and the mobile, in this order; a chosen name gives the
// code of the first customer of that name.

#include <QString>
#include <QStringList>

#include <optional>

namespace fb {
class Connection;
}

namespace vendas {

inline constexpr char kMsgClienteNaoEncontrado[] = "Cliente não encontrado! Informe corretamente.";

struct ClienteEncontrado {
    enum class Por { Codigo, Documento, Telefone, Fax, Celular };
    Por por = Por::Codigo;
    int codigo = 0;
    QString nome;
};

class EscolhaClienteRules {
public:
    explicit EscolhaClienteRules(fb::Connection &conexao);

    // NOME_CLI of every active customer, in name order.
    QStringList nomesAtivos() const;
    // DADOSEMPRESA.USAR_MASCARA_TEL_CLI is "S".
    bool usarMascaraTelefone() const;
    // Leaving the code field; nothing when no step finds an active customer.
    std::optional<ClienteEncontrado> buscar(const QString &digitado, bool mascaraTelefone) const;
    // Leaving the name field: the code of the first active customer of that name.
    std::optional<int> codigoPorNome(const QString &nome) const;
    // "Voltar": the customer of that code when it is active.
    std::optional<ClienteEncontrado> confirmar(const QString &codigo) const;

    // The forms a typed document is compared in: as typed, and 11 or 14
    // digits also in the stored CPF/CNPJ layout.
    static QStringList formasDocumento(const QString &digitado);
    // What a telephone field is searched for: with the masks on, ten digits
    // (eleven for the mobile) in the stored "(99)9999-9999" form, otherwise
    // the text as typed.
    static QString formaTelefone(const QString &digitado, bool mascara, bool celular);

private:
    fb::Connection &m_conexao;
};

} // namespace vendas
