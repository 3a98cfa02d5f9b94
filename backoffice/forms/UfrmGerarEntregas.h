#pragma once
// TfrmGerarEntregas: the dialog "Gerar entregas".  The reserved and finished
// sales of the period (of one customer when chosen) with the lines they have
// not delivered yet; the user marks sales (space bar, "Marcar Todos",
// "Desmarcar Todos") and lowers quantities; "Gerar Entregas" writes one
// delivery per marked sale with its lines above zero and commits once.
// A sale whose quantities are all 0 is unmarked.  Lines cancelled on the
// sale are never listed.

#include "backoffice/URota.h"

#include <QtCore/QDate>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <functional>
#include <vector>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmGerarEntregas : public QDialog {
  Q_OBJECT
 public:
  TfrmGerarEntregas(QWidget* parent, QSqlDatabase conexao);

  // Today for the default period (the machine's date unless a test sets it).
  static std::function<QDate()>& Hoje();

  struct TVendaEntrega {
    bool Gerar = false;
    std::int64_t ID = 0;
    QString Cidade, Cliente, RazaoSocial;
    QDate Data;
    Currency Valor;
    std::vector<TLinhaVendaAberta> Itens;  // QtdeDisponivel as offered
    std::vector<Currency> Qtde;            // what goes, per line
  };

  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QLineEdit* beCliente = nullptr;
  QPushButton* btnCliente = nullptr;
  QTableWidget* grdVendas = nullptr;
  QTableWidget* grdItens = nullptr;
  QPushButton* btnMarcarTodos = nullptr;
  QPushButton* btnDesmarcarTodos = nullptr;
  QPushButton* btnGerar = nullptr;
  QPushButton* btnSair = nullptr;

  const std::vector<TVendaEntrega>& Vendas() const { return fVendas; }
  void CarregarVendas();
  void SetCliente(std::int32_t id, const QString& nome);
  void Marcar(int venda, bool gerar);
  void MarcarTodos(bool gerar);
  // The line's quantity typed: above what is available it is refused with
  // "Quantidade superior ao limite disponível." and set back to it.
  void DefinirQtde(int venda, int linha, const QString& texto);
  void btnGerarClick();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void MostrarVendas();
  void MostrarItens();
  int VendaAtual() const;

  QSqlDatabase fConexao;
  std::int32_t fCliente = 0;
  std::vector<TVendaEntrega> fVendas;
  bool fMostrando = false;
};
