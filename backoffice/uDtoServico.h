#pragma once
// The service order a sale writes (table servicos): the customer's address,
// the RPS status, the totals and the order's lines (servicos_itens), which
// the record owns.  Each field holds the column of the same name with a
// lower-case first letter (Logradouro is logradouro, AMIDF is AMIDF).
//
// RPS status letters (statusRps): "A" waiting to be sent, "E" sent, "R"
// received back, "C" cancelled.

#include "backoffice/uDtoServicoItens.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <cstdint>
#include <memory>

// The header fields, apart from the lines, so that the record copies them at once.
struct TCamposServico {
  QString Logradouro;
  QString Obs;
  QString Especie;
  QString Bairro;
  QString IssRetido;
  Currency VTotal;
  Currency VSus;
  QString AMIDF;
  Currency VRecTribCsl;
  Currency VIrpjRetFonte;
  QString Cancelado;
  Currency VPisRetFonte;
  QString Serie;
  Currency VCofinsRetFonte;
  Currency VInssRetFonte;
  QString Numero;
  std::int64_t IdVenda = 0;
  QString ModoServ;  // "E" entry, "S" exit
  std::int32_t IdPessoa = 0;
  Currency VIrrfRetFonte;
  QString Codcidade;
  std::int32_t IdServico = 0;
  Currency VRecTribIrpj;
  QString CodServio;
  Currency VRecTribPis;
  QString ChaveNFe;
  Currency VRecTribCofins;
  QString MotivoCancelamento;
  QString StatusRps;
  QDate DtPrestacao;
  QString FContinuo;
  QDate DtEmissao;
  Currency VCslRetFonte;
};

class TServico : public TCamposServico {
 public:
  TServico() = default;
  TServico(const TServico&) = delete;
  TServico& operator=(const TServico&) = delete;

  // Texts empty, numbers and dates zero, no lines.
  void Clear() {
    static_cast<TCamposServico&>(*this) = TCamposServico();
    fItens.Clear();
  }
  // Every field copied and every line cloned; the caller owns the copy.
  std::unique_ptr<TServico> Clone() const {
    auto c = std::make_unique<TServico>();
    static_cast<TCamposServico&>(*c) = *this;
    for (const auto& i : fItens) c->fItens.Add(i->Clone());
    return c;
  }

  TListaServicoItem& Itens() { return fItens; }
  const TListaServicoItem& Itens() const { return fItens; }

 private:
  TListaServicoItem fItens;
};
