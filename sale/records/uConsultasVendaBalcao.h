#pragma once
// What the counter-sale screen and the order dialogs read from the database:
// the statements of their lookup lists (customers, cities of the company's
// state, beneficiaries; search markers "%%" that the lookup list binds), the
// customer with a given id, the price tables of the price-table menu and the
// person of a typed beneficiary id.  Read only; every value bound, the
// statements are the program's own text.  Database errors raise Exception
// with the server's text.

#include "voza/base/Currency.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class TConfigLidas;

namespace ConsultasVendaBalcao {

// The customer columns the sale screen fills its boxes from.
struct TClienteBalcao {
  int Id = 0;
  QString Tipo, Nome, CpfCnpj, RgIe, Uf, Cidade, Bairro, Logradouro, Numero, Complemento;
};

// "Lista auxiliar de Cliente": customers (tpCliente "S") searched by LIKE
// over id, kind, name, CPF/CNPJ, RG/IE, state, city, district, street,
// number and complement, ordered by id.
QStringList SQLListaClientes();
// The customer (tpCliente "S") with that id; none when there is none.
std::optional<TClienteBalcao> ClientePorId(QSqlDatabase conexao, int id);

// "Lista auxiliar de Cidades": UF, Cidade, "Cod. Cidade" of the cities of
// the state uf (bound), searched by city name, ordered by city.
QStringList SQLListaCidades();

// "Lista auxiliar de Beneficiarios": beneficiaries (tpBeneficiario "S")
// with ID, Nome, Cidade, UF, Bairro, pRT, Telefone, Celular, searched by
// LIKE over id, name, CPF/CNPJ, city, state, district and phones, ordered
// by name.
QStringList SQLListaBeneficiarios();

// razaoSocial and pRT of the person with that id (any person); none when no
// row has that id.
struct TBeneficiario {
  QString Nome;
  QString PRT;  // the stored decimal text
};
std::optional<TBeneficiario> PessoaPorId(QSqlDatabase conexao, int id);

// The rows of tabela_precos ordered by idTabelaPreco.
struct TTabelaPrecoMenu {
  int Id = 0;
  QString Nome;
};
std::vector<TTabelaPrecoMenu> TabelasPreco(QSqlDatabase conexao);

// A company setting read as a Boolean ("True"/"1"/"S" and "False"/"0"/"N",
// any case); the default for anything else.
bool ConfigLogica(QSqlDatabase conexao, const QString& grupo, const QString& chave, bool padrao);
// The same from settings read before.
bool ConfigLogica(const TConfigLidas& config, const QString& grupo, const QString& chave, bool padrao);

// The number of payment types registered.
int QtdeTiposPg(QSqlDatabase conexao);
// What the stored lines (not cancelled) of a sale still open hold of a
// product: the stock the resolver reads for a coupon's line of that sale
// has it taken off already.  0 for a finished sale.
Currency QuantidadeGuardadaNaVenda(QSqlDatabase conexao, std::int64_t idVenda, std::int64_t idProduto);
// A raw material of a product made in the shop: what one unit of the product
// takes of it (loss included, the rows of a component twice added together)
// and its stock.  Services take no stock and are left out, as the stock
// check of a composition leaves them.
struct TMateriaPrima {
  std::int64_t Id = 0;
  QString Nome, Un;
  Currency PorUnidade, Estoque;
};
std::vector<TMateriaPrima> MateriasPrimas(QSqlDatabase conexao, std::int64_t idComposto);
// The raw materials (component, quantity per unit) of those of the products
// that are made in the shop, by product; the others are not in the answer.
std::map<std::int64_t, std::vector<std::pair<std::int64_t, Currency>>> Composicoes(
    QSqlDatabase conexao, const std::vector<std::int64_t>& produtos);
// The first seller (tpVendedor "S") linked to the operator in
// setores_por_operador; 0 when there is none.
int VendedorDoOperador(QSqlDatabase conexao, int idOperador);
// Frees the qmc records attached to idQmc and idQmc itself (anexadaA NULL).
void LiberarQmc(QSqlDatabase conexao, int idQmc);

// "Lista auxiliar de Vendas": the open sales (status "A") with Codigo (id
// padded to 8), Cliente (customer id padded to 4, " - ", name), Tipo
// ("ESPERA" / "NORMAL"), "Dt. Venda" and Total, the id itself in idVenda;
// searched by LIKE over id, name, seller id and name, kind, date and
// customer id.
QStringList SQLListaVendas();

}  // namespace ConsultasVendaBalcao
