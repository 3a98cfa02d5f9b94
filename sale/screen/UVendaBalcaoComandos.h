#pragma once
// What the counter-sale screen asks of the parts that come later, each an
// interface installed once (by app or by the subsystem that builds it) and
// inert while empty:
//   - IComandosVendaBalcao: finishing a sale (F6, "F", "0"), cancelling the
//     sale or the last document (F8, "C"), the open-sales list (F4, "V"),
//     the administrative menu (F9, "A"), the TEF menu (F10), saving (parking)
//     the sale (F11, "G") and leaving (Esc).  The default commands are the
//     screen's own (FinalizarVenda, CancelarVendaOuDocumento, ...); an
//     installed object may take them over.
//   - IEntradaManual: the manual item dialog "Adição manual" of the NF-e
//     movements (app installs it); while empty, Enter on an empty code box
//     says the manual entry is not available.

#include "sale/records/uDtoVenda.h"
#include "voza/base/Currency.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <memory>

class TfrmVendaBalcao;
class TPrecoDto;
class TProdutoDto;
class TVendaBlo;
class QWidget;

class IComandosVendaBalcao {
 public:
  virtual ~IComandosVendaBalcao() = default;
  virtual void Finalizar(TfrmVendaBalcao& tela);
  virtual void CancelarVenda(TfrmVendaBalcao& tela);
  virtual void ListarVendas(TfrmVendaBalcao& tela);
  virtual void MenuADM(TfrmVendaBalcao& tela);
  virtual void MenuTEF(TfrmVendaBalcao& tela);
  virtual void Gravar(TfrmVendaBalcao& tela);
  // True when the screen may close now.
  virtual bool Sair(TfrmVendaBalcao& tela);
};

// The manual item dialog.
class IEntradaManual {
 public:
  struct TEntrada {
    QSqlDatabase Conector;
    TVendaBlo* Venda = nullptr;
    QString TabelaPreco;
    TTipoEmissaoDocumento TipoEmissao = TTipoEmissaoDocumento::dNaoFiscal;
    bool AlterarValor = true;
  };
  struct TSaida {
    std::unique_ptr<TProdutoDto> Produto;  // with its Quantidade
    // The dialog's price record: its Valor (typed or worked out) is the
    // line's unit price; none: the product's own price for the quantity.
    std::unique_ptr<TPrecoDto> Preco;
    Currency ValorAcrecimo;
    Currency ValorDesconto;
  };
  virtual ~IEntradaManual() = default;
  // True on OK, with the product in saida.
  virtual bool Executar(QWidget* pai, const TEntrada& entrada, TSaida& saida) = 0;
};

// Installs the commands (null: the inert ones again).
void DefinirComandosVendaBalcao(std::unique_ptr<IComandosVendaBalcao> comandos);
IComandosVendaBalcao& ComandosVendaBalcao();
// Installs the manual item dialog (null: none).
void DefinirEntradaManual(std::unique_ptr<IEntradaManual> entrada);
IEntradaManual* EntradaManual();
