#pragma once
// The rows of one-column changes that the bulk maintenance by group and the
// adjustment by NCM position share: each row an editor (a code list, a
// number or a field filled by its picker) and its "Aplicar" button, laid
// out on the tabs "Geral", "Impostos de entrada" and "Impostos de saída".
// What a button does is the screen's (OnAplicar); the panel only gives the
// value typed or chosen for a column of the fixed table (ProdutosComum).

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QWidget>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

class TPainelAplicar : public QObject {
  Q_OBJECT
 public:
  TPainelAplicar(QSqlDatabase conexao, QWidget* form);

  QWidget* CriarAbaGeral();
  QWidget* CriarAbaEntrada();
  // registro: the NCM record's tab, without Simples Nacional, Ex. IPI and CFOP.
  QWidget* CriarAbaSaida(bool registro = false);
  // False before the tabs are made: rows without "Aplicar" (the NCM record).
  bool Botoes = true;

  // The editor of a column (a QComboBox or a QLineEdit) and its button; null when not on the panel.
  QWidget* Editor(const QString& coluna) const { return fEditores.value(coluna); }
  QPushButton* Botao(const QString& coluna) const { return fBotoes.value(coluna); }
  QLineEdit* Texto(const QString& coluna) const;
  QComboBox* Combo(const QString& coluna) const;
  // The value(s) the change of that column writes: the code of a combo, the
  // text of a field; for the nature of revenue, its two fields.
  void Valores(const QString& coluna, QString& valor, QString& valor2) const;

  // Runs when a row's "Aplicar" is pressed.
  std::function<void(const QString& coluna)> OnAplicar;

 private:
  enum class TTipo { Combo, Numero, Escolha, Texto };
  void Linha(QWidget* aba, int& r, const QString& rotulo, const QString& coluna, TTipo tipo, const QStringList& itens = {},
             int decimais = 2, double maximo = 999.99);
  QPushButton* Picker(QWidget* aba, int r, const QString& coluna, void (TPainelAplicar::*h)());
  void EscolherNCM();
  void EscolherCEST();
  void EscolherCFOP();
  void EscolherNatPIS();
  void EscolherNatCOFINS();

  QSqlDatabase fConexao;
  QWidget* fForm;
  QHash<QString, QWidget*> fEditores;
  QHash<QString, QPushButton*> fBotoes;
};
