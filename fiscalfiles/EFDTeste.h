#pragma once
// The EFD tests' database: the products fixture's schema, emptied of the
// fuel tables, natures and settings the EFD reads, a company record of
// São Paulo, and a recorder of the progress dialog (no pauses).

#include "core/Dialogos.h"
#include "core/UConstantes.h"
#include "testsupport/ProdutosTeste.h"

#include <memory>

namespace efdteste {

// The lines joined by line feeds, for comparisons.
inline std::string TextoEFD(const QStringList& l) { return l.join('\n').toStdString(); }
// The lines that begin with "|" + prefixo.
inline QStringList ComPrefixo(const QStringList& l, const char* prefixo) {
  QStringList r;
  for (const QString& x : l)
    if (x.startsWith(QLatin1Char('|') + QLatin1String(prefixo))) r << x;
  return r;
}

// Records every call of the progress dialog as text; answers the rest quietly.
class TGravadorProgresso : public IDialogos {
 public:
  explicit TGravadorProgresso(QStringList& registro) : fRegistro(registro) {}
  int MessageBox(const QString&, const QString&, unsigned) override { return IDCANCEL; }
  int MensagemTempo(const QString&, const QString&, unsigned, TTipoMensagem, bool) override { return 0; }
  bool CaixaSenha(const QString&, const QString&, QString&) override { return false; }
  void MostrarStatus(const QString&, const QString&) override {}
  void FecharStatus() override {}
  void MostrarProgresso(const QString& t, const QString& s, const QString& i, int m) override {
    fRegistro << QStringLiteral("Mostrar %1|%2|%3|%4").arg(t, s, i).arg(m);
  }
  void AvancarProgresso(int espera) override { fRegistro << QStringLiteral("Avancar %1").arg(espera); }
  void FecharProgresso() override { fRegistro << QStringLiteral("Fechar"); }

 private:
  QStringList& fRegistro;
};

class BancoEFD : public produtosteste::BancoProdutos {
 protected:
  void SetUp() override {
    BancoProdutos::SetUp();
    if (HasFatalFailure()) return;
    anterior_ = SetDialogos(std::make_unique<TGravadorProgresso>(progresso_));
    Exec("SET @exec_trigger = 1");
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"descontinuidade_encerrante", "bombas_lacres", "bicos", "bombas", "tanque_leitura",
                          "tanques", "nat_op", "cfops", "contas", "totalizadores", "reducoes", "ecf", "aliquotas"})
      Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("INSERT INTO cfops (codCfop, descricao, estoque) VALUES ('1102', 'COMPRA', 0), ('5102', 'VENDA', 0), "
         "('5949', 'OUTRA SAIDA', 1), ('1603', 'RESSARCIMENTO ST', 1)");
    // The rows of the tests go in without the stock triggers (session-wide).
    Empresa = TEmpresa();
    Empresa.RazaoSocial = QStringLiteral("Conveniência São João Ltda.");
    Empresa.NomeFantasia = QStringLiteral("Posto São João");
    Empresa.CNPJ = QStringLiteral("12.345.678/0001-90");
    Empresa.CPF = QStringLiteral("11144477735");
    Empresa.UF = QStringLiteral("SP");
    Empresa.IE = QStringLiteral("110042490114");
    Empresa.CodCidade = QStringLiteral("3550308");
    Empresa.Perfil = QStringLiteral("A");
    Empresa.TpAtividade = QStringLiteral("1");
    Empresa.CEP = QStringLiteral("01001000");
    Empresa.Logradouro = QStringLiteral("Av. Paulista, 1000");
    Empresa.Numero = QStringLiteral("1000");
    Empresa.Bairro = QStringLiteral("Bela Vista");
    Empresa.Tel = QStringLiteral("(11) 3333-4444");
    Empresa.Email = QStringLiteral("posto@exemplo.com.br");
    Empresa.DiaPagamentoICMS = 10;
    Empresa.Contador.Nome = QStringLiteral("Maria Contábil");
    Empresa.Contador.CPF = QStringLiteral("52998224725");
    Empresa.Contador.CRC = QStringLiteral("SP-123456/O");
    Empresa.Contador.CEP = QStringLiteral("01310100");
    Empresa.Contador.Logradouro = QStringLiteral("Rua Augusta");
    Empresa.Contador.Numero = QStringLiteral("50");
    Empresa.Contador.Bairro = QStringLiteral("Consolação");
    Empresa.Contador.Tel = QStringLiteral("3222-1111");
    Empresa.Contador.EMail = QStringLiteral("maria@contabil.com.br");
    Empresa.Contador.CodCidade = QStringLiteral("3550308");
  }
  void TearDown() override {
    SetDialogos(std::move(anterior_));
    Empresa = TEmpresa();
    BancoProdutos::TearDown();
  }

  // A product of group 1 (goods).
  void Produto(int id, const char* nome, const char* un, const char* valCompra = "0", const char* manufatura = "T") {
    Exec(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, valCompra, tpManufatura, ncm, "
                        "pICMS, cest, codBarras, exIPI, status) VALUES (%1, 1, '%2', '%3', %4, '%5', '27101259', "
                        "18, '0600100', '', '', 'A')")
             .arg(id)
             .arg(QString::fromUtf8(nome), QString::fromUtf8(un), QString::fromUtf8(valCompra),
                  QString::fromUtf8(manufatura)));
  }
  // A movement: id, stMov, tpNota, modoMov, date, own document.
  void Movimento(int id, const char* st, const char* tp, const char* modo, const char* data, const char* proprio = "S",
                 const char* extras = "") {
    Exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao, "
                        "docProprio, uf%6) VALUES (%1, '%2', '%3', '%4', '%5', '%5', '%7', 'SP'%8)")
             .arg(id)
             .arg(QString::fromUtf8(st), QString::fromUtf8(tp), QString::fromUtf8(modo), QString::fromUtf8(data),
                  QString::fromUtf8(*extras ? ", idPessoa, cpfCnpj" : ""), QString::fromUtf8(proprio),
                  QString::fromUtf8(extras)));
  }
  // An item: movement, item line id, product, quantity, CFOP, ICMS base and value.
  void Item(int mov, int linha, int produto, const char* qtde, const char* cfop, const char* bc = "0",
            const char* icms = "0", const char* cancelado = "N") {
    Exec(QStringLiteral("INSERT INTO itens (idMovimentacaoItem, idMovimentacao, idItem, idEstoque, idProduto, qtde, "
                        "codCfop, bcICMS, vICMS, cancelado) VALUES (%1, %2, 1, 1, %3, %4, %5, %6, %7, '%8')")
             .arg(linha)
             .arg(mov)
             .arg(produto)
             .arg(QString::fromUtf8(qtde),
                  *cfop ? QStringLiteral("'") + QString::fromUtf8(cfop) + QStringLiteral("'") : QStringLiteral("NULL"),
                  QString::fromUtf8(bc), QString::fromUtf8(icms), QString::fromUtf8(cancelado)));
  }

  // An item with the columns given as "col = value, ..." (the rest by default).
  void ItemCom(int mov, int linha, int produto, const char* colunas) {
    QString mais = QString::fromUtf8(colunas);
    if (!mais.contains(QLatin1String("idItem"))) mais += QStringLiteral(", idItem = 1");
    if (!mais.contains(QLatin1String("cancelado"))) mais += QStringLiteral(", cancelado = 'N'");
    Exec(QStringLiteral("INSERT INTO itens SET idMovimentacaoItem = %1, idMovimentacao = %2, idEstoque = 1, "
                        "idProduto = %3, %4")
             .arg(linha)
             .arg(mov)
             .arg(produto)
             .arg(mais));
  }
  // A document's series, number and access key.
  void Numerar(int mov, const char* serie, int numero, const char* chave) {
    Exec(QStringLiteral("UPDATE movimentacao SET serie = '%1', numNF = %2, chaveNFe = '%3' WHERE idMovimentacao = %4")
             .arg(QString::fromUtf8(serie))
             .arg(numero)
             .arg(QString::fromUtf8(chave))
             .arg(mov));
  }

  QStringList progresso_;

 private:
  std::unique_ptr<IDialogos> anterior_;
};

}  // namespace efdteste
