#pragma once
// TlstAIDF: the list "Lista de AIDFs" of the numbering series (the data
// module's shared AIDF query), with the search "Busca" and the button
// "Inutilizar Sequência", which opens the NF-e number-voiding form for the
// current row of an "NFE" or "NFCE" series; its record form is TfchAIDF.

#include "shell/forms/UlstBase.h"

#include <QtSql/QSqlDatabase>

#include <functional>

class QPushButton;

// The number-voiding form for the current row of the AIDF query, modal over
// the owner.  Installed by the subsystem that has the form; while empty the
// button says "não disponível".
using TAbrirInutilizacaoNFe = std::function<void(QWidget* dono, TQuery& aidfs)>;
// Installs it (null: none again) and gives back the one it replaces.
TAbrirInutilizacaoNFe DefinirInutilizacaoNFe(TAbrirInutilizacaoNFe abrir);

class TlstAIDF : public TlstBase {
  Q_OBJECT
 public:
  TlstAIDF(TQuery* consulta, QSqlDatabase conexao);

  QPushButton* btnInutilizar = nullptr;

  void FormShow() override;
  void btnInutilizarClick();
  void BtnLocalizarClick();

 private:
  QSqlDatabase fConexao;
};
