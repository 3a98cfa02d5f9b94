#pragma once
// What the register screens of this folder share: a list over one table with
// the two-column search ("Buscar"), the refusal of a record check (an error
// or information box titled with the form's caption, the focus on the
// field), the colours of a classification as the program stores them, and
// the rows of a list drawn in their classification's text colour.

#include "core/Dialogos.h"
#include "shell/forms/UlstBase.h"

#include <QtGui/QColor>
#include <QtSql/QSqlDatabase>

class QTableView;

namespace RegistrosBase {

// Shows the check's message (titled with the form's caption) through the
// message service, puts the focus on the control and returns false.
bool Recusar(QWidget* form, const QString& texto, QWidget* foco, unsigned icone);

// A colour as other stations store it (0x00BBGGRR) and back.
int CorParaSistema(const QColor& cor);
// The stored value read as a colour; padrao when it is empty or not a number.
QColor CorGravada(const QVariant& valor, const QColor& padrao);

// Draws each row of the grid whose key field and corLetra are both numbers
// with corLetra as its text colour.
void ColorirPorClassificacao(QTableView* grade, TQuery* consulta, const QString& campoChave);

// The modal lookup "Busca" of a list: the given SQL (with "%%" markers), and
// on confirmation the list moves to the row whose campoChave equals the
// chosen row's first column and the grid takes the focus.
void Buscar(TlstBase& lista, QSqlDatabase conexao, const QStringList& sql, const QString& campoChave);

}  // namespace RegistrosBase

// A list of one small table: caption, record form class, opened when shown,
// and the search over its key and its description.
class TlstSimples : public TlstBase {
  Q_OBJECT
 public:
  TlstSimples(TQuery* consulta, QSqlDatabase conexao, const QString& caption, const QString& ficha,
              const QString& tabela, const QString& chave, const QString& rotuloChave,
              const QString& rotuloDescricao);

  void FormShow() override;
  void BtnLocalizarClick();

 protected:
  QSqlDatabase fConexao;
  QString fTabela, fChave, fRotuloChave, fRotuloDescricao;
};

#include "shell/forms/UfchBase.h"

// A record form of a key and a description that refuses a description that
// is empty after trimming (the focus first moves to "Salvar", so a pending
// edit reaches the field).
class TfchDescricao : public TfchBase {
  Q_OBJECT
 public:
  TfchDescricao(TDataSource* fonte, const QString& caption, const QString& chave, const QString& mensagem);
  TDBEditEx* dbeDescricao = nullptr;
  void BtnOkClick(QObject* Sender) override;

 private:
  QString fMensagem;
};
