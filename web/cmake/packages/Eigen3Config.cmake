include(${CMAKE_CURRENT_LIST_DIR}/HostHeaders.cmake)
tandelo_host_headers(Eigen3::Eigen eigen3/Eigen)
