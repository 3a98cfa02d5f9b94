/*
 * Builds one fixed sale in memory, so that documents can be printed and compared without a
 * database. The constructor fills the company, customer, seller and payment plan, links the last
 * three to the sale by address and then appends the items through Item. Printed figures depend on
 * these literals, so changing one means reworking the expected amounts.
 */
#pragma once
// The sale the document tests print: sale 42 of 10/03/2025 14:30:00,
// finished, with three items - cement 3 x 150,00, a cancelled sand line and
// an "M2" tile of sizes 0 X 0 X 0 at 35,50 less 1,50 - freight CIF 20,00,
// a down payment of 54,00 and 3 x 150,00.  Figures worked by hand:
//   subtotal 450,00 + 35,50 = 485,50; discount 1,50; items 450,00 + 34,00
//   total with freight 504,00; 2 items print.

#include "core/UConstantes.h"
#include "core/uDTL.h"
#include "sale/records/uDtoPessoa.h"
#include "sale/records/uDtoPlanoVendas.h"
#include "sale/records/uDtoVenda.h"

#include <QtSql/QSqlDatabase>

#include <memory>

namespace vendadoc {

// The sale points at members of this same object, so keep it in place and alive while a document
// reads the sale.
struct VendaTeste {
  // A default-constructed QSqlDatabase is an invalid connection: the two records can hold values
  // but have nothing to query.
  VendaTeste() : cliente(QSqlDatabase()), vendedor(QSqlDatabase()) {
    empresa.RazaoSocial = QStringLiteral("MERCADO SÃO JOÃO LTDA.");
    empresa.CNPJ = QStringLiteral("12.345.678/0001-95");
    empresa.Tel = QStringLiteral("(41) 3333-4444");
    empresa.Logradouro = QStringLiteral("Av. Brasil");
    empresa.Numero = QStringLiteral("500");
    empresa.Bairro = QStringLiteral("Centro");
    empresa.Cidade = QStringLiteral("Curitiba");
    empresa.UF = QStringLiteral("PR");
    vendedor.ForceId(7);
    vendedor.SetRazaosocial(QStringLiteral("JOSE VENDEDOR"));
    cliente.ForceId(15);
    cliente.SetRazaosocial(QStringLiteral("MARIA DA SILVA"));
    cliente.SetNomefantasia(QStringLiteral("MARIA"));
    cliente.SetCpfcnpj(QStringLiteral("123.456.789-09"));
    cliente.SetRgie(QStringLiteral("1234567"));
    cliente.SetLogradouro(QStringLiteral("RUA XV DE NOVEMBRO"));
    cliente.SetNumero(QStringLiteral("100"));
    cliente.SetBairro(QStringLiteral("CENTRO"));
    cliente.SetCidade(QStringLiteral("CURITIBA"));
    cliente.SetUf(QStringLiteral("PR"));
    cliente.SetTel(QStringLiteral("(41) 9999-0000"));
    cliente.SetCel(QStringLiteral("(41) 98888-7777"));
    plano.IdPlanoVenda = 3;
    plano.Nome = QStringLiteral("A PRAZO 30/60/90");
    venda.Cliente = &cliente;
    venda.Vendedor = &vendedor;
    venda.PlanoVenda = &plano;
    venda.IdVenda = 42;
    venda.DtVenda = QDate(2025, 3, 10);
    venda.HrVenda = QTime(14, 30, 0);
    venda.Status = TStatusVenda::svFinalizada;
    venda.Obs = QStringLiteral("ENTREGAR PELA MANHA");
    venda.PlacaVeiculo = QStringLiteral("ABC1D23");
    venda.ChassiVeiculo = QStringLiteral("9BWZZZ377VT004251");
    venda.TipoFrete = 1;
    venda.Frete = Currency(20);
    // The payments close the total: 54,00 + 3 x 150,00 = 504,00, the same as 484,00 of items plus
    // 20,00 of freight.
    venda.VEntrada = Currency(54);
    venda.QtdeParcelas = 3;
    venda.VParcela = Currency(150);
    Item(1, 101, "CIMENTO CP II 50KG", "SC", Currency(3), Currency(150));
    // Its 2 x 80,00 = 160,00 must stay out of the subtotal, the total and the count of items.
    Item(2, 102, "AREIA MEDIA", "M3", Currency(2), Currency(80)).Cancelado = QStringLiteral("S");
    Item(3, 103, "PISO CERAMICO 45X45", "M2", Currency(1), Currency::FromString(QStringLiteral("35,50")))
        .VDesconto = Currency::FromString(QStringLiteral("1,50"));
  }
  // Appends an item and returns it, so the caller can set the less usual fields, such as the
  // cancel mark or the discount.
  TItemVendaDto& Item(int id, qint64 produto, const char* nome, const char* un, Currency qtde, Currency valUn) {
    auto i = std::make_unique<TItemVendaDto>();
    i->IdItem = id;
    i->IdProduto = produto;
    i->Nome = QString::fromUtf8(nome);
    i->Un = QString::fromUtf8(un);
    i->Qtde = qtde;
    i->ValUn = valUn;
    // Taken before the move, which leaves i empty; the item itself stays where it is on the heap.
    TItemVendaDto& r = *i;
    venda.Itens.Add(std::move(i));
    return r;
  }
  TEmpresa empresa;
  TPessoaDto cliente, vendedor;
  TPlanoVendasDto plano;
  // Declared last, so it is destroyed before the records it points to.
  TVendaDto venda;
};

}  // namespace vendadoc
