#pragma once
// The program's data module (TDM1): the data module of shell/UModuloDados.h
// with its windows plugged in (the company-choice window of the start-up
// check, the child-window registry it creates, the screens whose work a
// lost connection takes) and the in-memory rows of a stock transfer.
// Created once by the main block and reached everywhere through DM1.

#include "shell/UModuloDados.h"

#include <QtCore/QElapsedTimer>

#include <memory>

class QStandardItemModel;
class TMDI;

class TDM1 : public TModuloDados {
  Q_OBJECT
 public:
  explicit TDM1(QObject* parent = nullptr);
  ~TDM1() override;

  // The rows of a stock transfer being typed: idProduto, nome, un,
  // valCompra, estoqueOrigem, estoqueDestino, valVenda (hidden).
  QStandardItemModel* cdsTransferencia = nullptr;

 private:
  // When the event loop is about to wait for a person: the connection's open
  // read ends (no other screen holds work open on it, no dialog is open).
  void EncerrarLeituraOciosa();

  std::unique_ptr<TMDI> fMDI;
  QElapsedTimer fUltimoFimDeLeitura;
  bool fFimAgendado = false;
};

// The data module of the run; null before it is created and after it is freed.
extern TDM1* DM1;
