#pragma once
// The NCM register: the list "Lista de NCMs" (with "Ajuste por posição")
// and the record form "Ficha de NCM", which edits one NCM with its
// approximate tax percentages and, beside it, the default taxes of the
// products of that NCM: one impostos row for entries ("E") and one for
// exits ("S").

#include "registers/forms/URegistrosBase.h"
#include "shell/forms/UfchBase.h"

#include <QtSql/QSqlDatabase>

#include <memory>

class TPainelAplicar;
class QTabWidget;
namespace Dto::Impostos {
class TImpostosDto;
}

class TlstNCM : public TlstSimples {
  Q_OBJECT
 public:
  TlstNCM(TQuery* consulta, QSqlDatabase conexao);
  QPushButton* btnAjustePosicao = nullptr;
  void BtnLocalizarNcm();
  void btnAjustePosicaoClick();
};

class TfchNCM : public TfchBase {
  Q_OBJECT
 public:
  TfchNCM(TDataSource* fonte, QSqlDatabase conexao);
  ~TfchNCM() override;

  TDBEditEx* dbeCodigo = nullptr;
  TDBEditEx* dbeDescricao = nullptr;
  QTabWidget* pcImpostos = nullptr;
  TPainelAplicar* Entrada = nullptr;
  TPainelAplicar* Saida = nullptr;
  // The entry and exit rows (loaded, or new ones).
  Dto::Impostos::TImpostosDto* dtoEntrada = nullptr;
  Dto::Impostos::TImpostosDto* dtoSaida = nullptr;

  void FormCreate() override;
  void BtnOkClick(QObject* Sender) override;
  void Carregar();

 private:
  QSqlDatabase fConexao;
  std::shared_ptr<void> fLista;
  std::unique_ptr<Dto::Impostos::TImpostosDto> fNovaEntrada, fNovaSaida;
};
