#include "app/CZelkoraApp.h"
#include "platform/ProcessSetup.h"

int main(int argc, char* argv[])
{
    zelkora::ProcessSetup::prepare(argv);
    return zelkora::CZelkoraApp::run(argc, argv);
}
