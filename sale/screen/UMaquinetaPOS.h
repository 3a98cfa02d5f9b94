#pragma once
// The card-machine register (table maquineta_pos): the list "Lista de
// Maquinetas" (TlstMaquinetaPOS) with its search, and the record form
// "Ficha de Maquineta" (TfchMaquinetaPOS), both on the data module's shared
// query zqMaquinetaPOS.  The request key (ChaveRequisicao) is a secret of
// the acquirer's integration: the list hides it, the search shows it masked
// and never matches on it, and the record form edits it with hidden echo.

#include "shell/forms/UfchBase.h"
#include "shell/forms/UlstBase.h"

#include <QtSql/QSqlDatabase>

class QRadioButton;
class TConsultasDM1;
class TMDI;

namespace MaquinetaPOS {
// The request key as the screens show it: asterisks, empty when there is none.
QString ChaveMascarada(const QString& chave);
}  // namespace MaquinetaPOS

class TlstMaquinetaPOS : public TlstBase {
  Q_OBJECT
 public:
  TlstMaquinetaPOS(TQuery* consulta, QSqlDatabase conexao);
  void FormShow() override;
  // "Localizar": the lookup "Busca" over the register; OK moves the list to the chosen row.
  void BtnLocalizarClick();

 private:
  QSqlDatabase fConexao;
};

class TfchMaquinetaPOS : public TfchBase {
  Q_OBJECT
 public:
  explicit TfchMaquinetaPOS(TDataSource* fonte);

  TDBEditEx* dbeDescricao = nullptr;
  TDBEditEx* dbeAdquirente = nullptr;
  TDBEditEx* dbeSerial = nullptr;
  TDBEditEx* dbeCodigoEstabelecimento = nullptr;
  TDBEditEx* dbeChaveRequisicao = nullptr;
  QRadioButton* rbManual = nullptr;
  QRadioButton* rbIntegrado = nullptr;

  void FormShow() override;
  void BtnOkClick(QObject* Sender) override;
};

// Registers both screens under "TlstMaquinetaPOS" and "TfchMaquinetaPOS".
void RegistrarTelasMaquinetaPOS(TMDI& mdi, TConsultasDM1* consultas, QSqlDatabase conexao);
