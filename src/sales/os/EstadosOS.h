#pragma once
// The four states of the service-order form and the controls each turns on
// ("on" = enabled; the header and payment panels are always on). The action
// panel holds "Finalizar O. S.", "Imprimir", "Salvar O. S.", "Excluir
// Orçam." and "Cancelar": a button on it counts only while the panel is on.

namespace vendas {

enum class EstadoOS {
    Vazio,      // prepared ("Cancelar", after a save)
    Nova,       // "Nova O. S."
    Carregada,  // a stored quote or open order loaded (or reopened)
    Finalizada, // a finished order loaded
};

struct ControlesOS {
    bool novoBuscarHistoricoFechar; // "Nova O. S.", "Buscar O. S.", "Histórico", "Fechar"
    bool abas;
    bool painelAcoes;
    bool imprimir;
    bool salvar;
    bool excluir;
    bool finalizar;
    bool abrirOS;
};

constexpr ControlesOS controlesDe(EstadoOS estado)
{
    switch (estado) {
    case EstadoOS::Vazio:
        return {true, false, false, false, true, true, true, false};
    case EstadoOS::Nova:
        return {false, true, true, false, true, false, true, false};
    case EstadoOS::Carregada:
        return {false, true, true, true, true, true, true, false};
    case EstadoOS::Finalizada:
        return {false, true, true, true, false, false, false, true};
    }
    return {true, false, false, false, false, false, false, false};
}

} // namespace vendas
