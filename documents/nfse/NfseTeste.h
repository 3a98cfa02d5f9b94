#pragma once
// What the NFS-e tests share: the suite's database with the program's whole
// schema, emptied of services, items and RPS numbers before each test, on a
// session without autocommit as the program's own; two takers, two service
// products and the provider; services and items inserted by the test and
// committed; and a private folder for the files.

#include "core/UConstantes.h"
#include "documents/nfse/UArquivosNFSe.h"
#include "testsupport/ProdutosTeste.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace nfseteste {

class BancoNfse : public produtosteste::BancoProdutos {
 protected:
  void SetUp() override {
    BancoProdutos::SetUp();
    if (HasFatalFailure()) return;
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"servicos_itens", "servicos", "rps"}) Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj, logradouro, numero, complemento, bairro, cep, "
         "codCidade, tel, email) VALUES "
         "(1, 'José da Silva', '123.456.789-09', 'Rua das Flores', '12', 'Apto 3', 'Centro', '12.345-678', "
         "'3550308', '(11)1234-5678', 'jose@exemplo.com.br'), "
         "(2, 'Empresa Cliente Ltda', '11.222.333/0001-81', 'Av. Atlântica', '1000', '', 'Copacabana', "
         "'20000-000', '3304557', '2133334444', ''), "
         "(3, 'Sem Cep', '123.456.789-09', 'Rua A', '1', '', 'Centro', '', '3550308', '', '')");
    Produto(10, QStringLiteral("Manutenção de computador"), QStringLiteral("10"),
            QStringLiteral("idCnae, codServico, pSN"), QStringLiteral("471110, '1401', 6"));
    Produto(11, QStringLiteral("Instalação de rede"), QStringLiteral("10"), QStringLiteral("idCnae, codServico, pSN"),
            QStringLiteral("6209100, '107', 0"));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("SET SESSION autocommit = 0");
    Exec("COMMIT");
    Prestador = TEmpresa();
    Prestador.CodCidade = QStringLiteral("3550308");
    Prestador.Logradouro = QStringLiteral("Rua do Prestador, 100");
    Prestador.CRT = 1;
    Prestador.TributacaoIss = 7;
    ASSERT_TRUE(pasta.isValid());
  }
  void TearDown() override {
    Exec("ROLLBACK");
    Exec("SET SESSION autocommit = 1");
    BancoProdutos::TearDown();
  }


 public:
  // A service of the taker (NULL date when empty), committed; extras are
  // further columns and their values, each text beginning with ", ".
  void Servico(int id, const char* data, int pessoa = 1, const char* colunas = "", const char* valores = "") {
    Exec(QStringLiteral("INSERT INTO servicos (idServico, idPessoa, dtEmissao, statusRps%1) VALUES (%2, %3, %4, 'A'%5)")
             .arg(QString::fromUtf8(colunas))
             .arg(id)
             .arg(pessoa)
             .arg(*data ? QStringLiteral("'%1'").arg(QLatin1String(data)) : QStringLiteral("NULL"),
                  QString::fromUtf8(valores)));
    Exec("COMMIT");
  }
  // An item with its RPS number (none when 0), committed.
  void Item(int servico, int item, int rps, int produto = 10, const char* qtde = "1", const char* valUn = "10",
            const char* colunas = "", const char* valores = "") {
    Exec(QStringLiteral("INSERT INTO servicos_itens (idServico, idItem, idProduto, qtde, valUn, numRps, codVerRps%1) "
                        "VALUES (%2, %3, %4, %5, %6, %7, %8%9)")
             .arg(QString::fromUtf8(colunas))
             .arg(servico)
             .arg(item)
             .arg(produto)
             .arg(QLatin1String(qtde), QLatin1String(valUn))
             .arg(rps ? QString::number(rps) : QStringLiteral("NULL"),
                  rps ? QStringLiteral("'CV%1'").arg(rps, 6, 10, QLatin1Char('0')) : QStringLiteral("NULL"),
                  QString::fromUtf8(valores)));
    Exec("COMMIT");
  }
  QStringList Status() { return Linhas(QStringLiteral("SELECT CONCAT(idServico, statusRps) FROM servicos ORDER BY idServico")); }
  QStringList Arquivos() { return QDir(pasta.path()).entryList(QDir::Files, QDir::Name); }
  QString Pasta() const { return pasta.path() + QLatin1Char('/'); }
  QByteArray Conteudo(const QString& nome) {
    QFile f(Pasta() + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void Escrever(const QString& nome, const QByteArray& bytes) {
    QFile f(Pasta() + nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  TEmpresa Prestador;
  QTemporaryDir pasta;
};

// The message of what the call raised; empty when it raised nothing.
template <class F>
QString ErroDe(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return MensagemDe(e);
  }
  return {};
}

}  // namespace nfseteste
