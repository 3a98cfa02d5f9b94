#pragma once
// The choice of a registered card terminal ("Maquineta POS") for the VFP-e
// payment window.  The window that lists the terminals belongs to the
// counter sale; it fills this registration point at start-up.  While empty,
// the choice says "não disponível" and chooses nothing.

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <memory>

class QWidget;

// What the VFP-e payment needs of the chosen terminal.
struct TMaquinaPOS {
  QString ChaveRequisicao;
  QString Serial;
  QString CodigoEstabelecimento;
  QString Adquirente;
};

class ISelecionaMaquinaPOS {
 public:
  virtual ~ISelecionaMaquinaPOS() = default;
  // Shows the modal choice; true with the chosen terminal's values.
  virtual bool Selecionar(QWidget* Pai, QSqlDatabase Conexao, TMaquinaPOS& Maquina) = 0;
};

// Installs the choice (null: none) and returns the one it replaces.
std::unique_ptr<ISelecionaMaquinaPOS> SetSelecionaMaquinaPOS(std::unique_ptr<ISelecionaMaquinaPOS> Selecao);
// The installed choice; without one, a message "Seleção de Maquineta POS não
// disponível." and false.
bool SelecionarMaquinaPOS(QWidget* Pai, QSqlDatabase Conexao, TMaquinaPOS& Maquina);
