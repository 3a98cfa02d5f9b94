/*
 * Holds the single installed terminal choice and forwards each request to it.
 */
#include "sat/forms/uSelecionaMaquinaPOS.h"

#include "core/Dialogos.h"

namespace {
// Created on first use, so registration works even during static initialisation.
std::unique_ptr<ISelecionaMaquinaPOS>& Instalada() {
  static std::unique_ptr<ISelecionaMaquinaPOS> s;
  return s;
}
}  // namespace

std::unique_ptr<ISelecionaMaquinaPOS> SetSelecionaMaquinaPOS(std::unique_ptr<ISelecionaMaquinaPOS> Selecao) {
  // After the swap Selecao holds the former choice, whose ownership goes to the caller.
  std::swap(Instalada(), Selecao);
  return Selecao;
}

bool SelecionarMaquinaPOS(QWidget* Pai, QSqlDatabase Conexao, TMaquinaPOS& Maquina) {
  if (!Instalada()) {
    Mensagem(QStringLiteral("Seleção de Maquineta POS não disponível."), QStringLiteral("Maquineta POS"),
             MB::OK | MB::ICONERROR);
    return false;
  }
  return Instalada()->Selecionar(Pai, Conexao, Maquina);
}
