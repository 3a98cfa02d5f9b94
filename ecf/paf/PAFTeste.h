#pragma once
// The PAF-ECF's fixture on the program's whole schema: a station with its
// settings and EAD key in a folder of its own, the scripted printer as the
// station's live printer with its identification stored in table ecf, the
// auxiliary file, the answering hook, and a small register of products, tax
// codes and NCM rates.  The PAF works on the screens' connection (no
// autocommit); Linhas reads what another station sees.  Used by *_test.cpp
// only.

#include "core/UConstantes.h"
#include "devices/EstacaoTeste.h"
#include "ecf/UInfoECF.h"
#include "ecf/paf/ECFRoteiroTeste.h"
#include "ecf/paf/UArqAux.h"
#include "ecf/paf/UPAF.h"
#include "testsupport/DialogHook.h"
#include "testsupport/TelasProgramaTeste.h"
#include "testsupport/PrivateTemp.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstdlib>

namespace pafteste {

// The station's folder (TARV_PASTA_PROGRAMA) with the test's EAD key.
class TPastaEstacao {
 public:
  explicit TPastaEstacao(const QByteArray& ini)
      : chave_(CopiarChave(pasta_.path())),
        estacao_("[EAD]\nChavePrivada=" + chave_.toUtf8() + "\n" + ini),
        pastaDoTeste_("TARV_PASTA_PROGRAMA", QFile::encodeName(pasta_.path())) {}
  TPastaEstacao(const TPastaEstacao&) = delete;
  TPastaEstacao& operator=(const TPastaEstacao&) = delete;
  QString Pasta() const { return pasta_.path(); }
  QString Relatorios() const { return pasta_.path() + QStringLiteral("/Relatorios/"); }

 private:
  static QString CopiarChave(const QString& pasta) {
    const QString origem = QDir(QString::fromLocal8Bit(std::getenv("TARV_TESTDATA")))
                               .absoluteFilePath(QStringLiteral("../../testdata/chave_teste.pem"));
    const QString destino = QDir(pasta).absoluteFilePath(QStringLiteral("chave.pem"));
    QFile::copy(origem, destino);
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return destino;
  }
  QTemporaryDir pasta_;
  QString chave_;
  devtest::EstacaoTeste estacao_;
  testsupport::TVariavelDeAmbiente pastaDoTeste_;
};

class PAFBanco : public testsupport::TelasProgramaTest {
 protected:
  void SetUp() override {
    TelasProgramaTest::SetUp();
    ASSERT_TRUE(Erro().isEmpty()) << Erro().toStdString();
    Estacao("[InfoGeral]\nidCaixa=3\n[ECF]\nimpressora=0\n");
    Sql("SET @exec_trigger = 1");
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"totalizadores", "reducoes", "docs_nao_fiscais", "ecf", "produtos", "aliquotas", "ncm"})
      Sql(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Sql("INSERT INTO aliquotas (codAliquota, descricao, ordem, codCfop) VALUES "
        "('T1800', 'ICMS 18', '01', '5102'), ('T0700', 'ICMS 7 IMPORTADO', '02', '3102'), ('FF', 'SUBST', '03', NULL)");
    Sql("INSERT INTO ncm (codNcm, descricao, pInternacional, pNacional, pEstadual, pMunicipal) VALUES "
        "('10063021', 'ARROZ', 20, 10, 3.45, 0)");
    Sql("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, valVenda, tpManufatura, status, codAliquota, IAT, "
        "ncm) VALUES (1, 1, 'ARROZ', 'UN', 10, 'T', 'A', 'T1800', 'A', '10063021'), "
        "(2, 1, 'VINHO', 'GF', 10, 'T', 'A', 'T0700', 'T', '10063021'), "
        "(3, 1, 'PAO', 'KG', 5, 'T', 'A', 'T1800', 'A', NULL), "
        "(4, 1, 'BRINDE', 'UN', 1, 'T', 'A', '', 'A', NULL)");
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    Sql("SET @exec_trigger = NULL");
    ASSERT_TRUE(App().commit());
    IdOperadorLogado = QStringLiteral("7");
    NomeOperadorLogado = QStringLiteral("joao");
    IdCaixaAtual = 3;
  }
  void TearDown() override {
    App().rollback();
    Desligar();
    estacao_.reset();
    TelasProgramaTest::TearDown();
  }
  // The station with its settings, and the printer made on it.
  void Estacao(const QByteArray& ini) {
    Desligar();
    estacao_.reset();
    estacao_ = std::make_unique<TPastaEstacao>(ini);
    auto e = std::make_unique<TECFRoteiro>();
    ecf = e.get();
    ECFAtual = std::move(e);
    TPAF::DefinirConexao(App());
    ArqAuxAtual = std::make_unique<TArqAux>(estacao_->Pasta() + QStringLiteral("/"), 1234);
    ArqAuxAtual->NumeroLaudo = QStringLiteral("LAU0012024");
    ArqAuxAtual->MD5ArqRequisitoXI = QStringLiteral("0123456789abcdef0123456789abcdef");
  }
  // The printer's row in table ecf, as the start sequence stores it.
  void Identificar() {
    auto info = std::make_unique<TInfoECF>(App());
    info->BuscarValoresECF(ecf);
    info->Gravar();
    info->BuscarValoresBD(info->NumFabricacao);
    InfoECFAtual = std::move(info);
  }
  void Desligar() {
    ECFAtual.reset();
    InfoECFAtual.reset();
    ArqAuxAtual.reset();
    ecf = nullptr;
  }
  QString Relatorios() const { return estacao_->Relatorios(); }

  testsupport::DialogHook hook;
  TECFRoteiro* ecf = nullptr;

 private:
  std::unique_ptr<TPastaEstacao> estacao_;
};

}  // namespace pafteste
